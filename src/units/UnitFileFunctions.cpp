/*
 * Takes file names apart as plain text, without asking the file system whether anything exists.
 */
#include "UnitFileFunctions.h"

#include "UstrFunctions.h"

namespace verilune {

void ReplaceExtension(std::string& fileName, std::string_view extension) {
    const long long dot = LastPos(".", fileName);
    // The position counts from 1, so this keeps the dot itself: "a.txt" gives 2 and leaves "a.";
    // without a dot, 0 empties the name.
    fileName.resize(static_cast<std::size_t>(dot));
    fileName.append(extension);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return {};
    }
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string Stem(const std::string& path) {
    // The folder goes first, so that a dot in it cannot count: "d.x/file" gives "file".
    const std::string name = BaseName(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace verilune
