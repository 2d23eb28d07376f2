/*
 * Swaps a file name's extension; the 1-based dot position doubles as the length to keep, dot
 * included.
 */
#include "UnitFileFunctions.h"

#include "UstrFunctions.h"

namespace verilune {

void ReplaceExtension(std::string& fileName, std::string_view extension) {
    const long long dot = LastPos(".", fileName);
    fileName.resize(static_cast<std::size_t>(dot));
    fileName.append(extension);
}

} // namespace verilune
