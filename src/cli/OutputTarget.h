#pragma once

#include <string>

namespace verilune::cli {

// Where a command's output file goes: a path, or "-" for standard output, which the program's
// writers write straight to the stream (see AtomicFile), with no copy anywhere else that a run
// cut short could leave behind.
namespace output_target {

constexpr const char* StandardOutput = "-";

// The name the writers are given for the output.
std::string WritePathOf(const std::string& output);

} // namespace output_target

} // namespace verilune::cli
