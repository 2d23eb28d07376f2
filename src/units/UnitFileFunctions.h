#pragma once

#include <string>
#include <string_view>

namespace verilune {

// Replaces everything after the file name's last "." with the extension (given without its
// dot); a name without a "." becomes the extension alone.
void ReplaceExtension(std::string& fileName, std::string_view extension);

} // namespace verilune
