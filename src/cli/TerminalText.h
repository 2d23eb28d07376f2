#pragma once

#include <string>
#include <string_view>

namespace verilune::cli {

// A message of the program as UTF-8 for the terminal. The table's texts in it are Windows-1252
// and become UTF-8; what already is UTF-8 (a file name, the program's own words) stays as it is.
std::string TerminalText(std::string_view message);

} // namespace verilune::cli
