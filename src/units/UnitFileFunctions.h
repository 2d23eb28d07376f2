#pragma once

#include <string>
#include <string_view>

namespace verilune {

// Replaces everything after the file name's last "." with the extension (given without its
// dot); a name without a "." becomes the extension alone.
void ReplaceExtension(std::string& fileName, std::string_view extension);

// A file name's parts as the program shows and proposes them, split at its last "/" or "\":
// the name without its folder, and the folder, where the root keeps its separator ("/a.dtf"
// lies in "/") and a bare name has none (""). The atomic writer splits the paths it opens at "/"
// alone, as the file system does.
std::string BaseName(const std::string& path);
std::string FolderOf(const std::string& path);
// The file's name without its folder and without its last "." and what follows it.
std::string Stem(const std::string& path);

} // namespace verilune
