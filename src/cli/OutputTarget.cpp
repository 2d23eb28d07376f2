/*
 * Maps "-" to the name AtomicFile takes for standard output; other paths pass unchanged.
 */
#include "OutputTarget.h"

#include "units/AtomicFile.h"

namespace verilune::cli::output_target {

std::string WritePathOf(const std::string& output) {
    return output == StandardOutput ? AtomicFile::StandardOutput : output;
}

} // namespace verilune::cli::output_target
