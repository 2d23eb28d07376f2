#pragma once

#include <map>
#include <string>

namespace verilune {

// The version information a program carries: named texts, as a version resource holds them.
using VersionInfo = std::map<std::string, std::string>;

// This build's own version information; its "FileVersion" is the project's version.
VersionInfo ProgramVersionInfo();

} // namespace verilune
