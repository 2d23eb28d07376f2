#pragma once

#include <string>
#include <string_view>

namespace verilune {

// Replaces everything after the file name's last "." with the extension (given without its
// dot); a name without a "." becomes the extension alone.
void ReplaceExtension(std::string& fileName, std::string_view extension);

// The file's name without its folder: what follows the last "/" or "\".
std::string BaseName(const std::string& path);
// The file's name without its folder and without its last "." and what follows it.
std::string Stem(const std::string& path);

} // namespace verilune
