/*
 * Works from file names alone, keeping no state and changing neither argument.
 */
#include "DialogFolder.h"

#include "units/UnitFileFunctions.h"

namespace verilune {

std::string DialogFolder(const std::string& currentFileName, const TMRUManager& recent) {
    if (!currentFileName.empty()) {
        return FolderOf(currentFileName);
    }
    // front() needs a non-empty list, hence the test first.
    return recent.Names().empty() ? std::string() : FolderOf(recent.Names().front());
}

} // namespace verilune
