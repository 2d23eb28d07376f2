/*
 * Cuts a file name at its last slash or backslash to get the folder.
 */
#include "DialogFolder.h"

namespace verilune {

namespace {

std::string FolderOf(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash == std::string::npos) {
        return {};
    }
    // The root keeps its separator: "/a.dtf" lies in "/".
    return fileName.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

std::string DialogFolder(const std::string& currentFileName, const TMRUManager& recent) {
    if (!currentFileName.empty()) {
        // A current name without a separator gives an empty folder; the recent files are not tried
        // then.
        return FolderOf(currentFileName);
    }
    return recent.Names().empty() ? std::string() : FolderOf(recent.Names().front());
}

} // namespace verilune
