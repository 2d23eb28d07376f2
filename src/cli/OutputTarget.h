#pragma once

#include <optional>
#include <string>

#include "PrivateFolder.h"

namespace verilune::cli {

// Where a command's output file goes: a path, or "-" for standard output. The program's writers
// write a file whole or not at all; for standard output they write into a private temporary
// folder, and only a finished file is copied out, so a failed command prints nothing.
class OutputTarget {
public:
    static constexpr const char* StandardOutput = "-";

    explicit OutputTarget(std::string path);
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // The file the command writes.
    const std::string& WritePath() const { return writePath_; }
    // Copies the written file to standard output when that is the target; "Stream write error"
    // when it cannot be written in full.
    void Deliver() const;

private:
    bool toStandardOutput_;
    std::optional<PrivateFolder> folder_;
    std::string writePath_;
};

} // namespace verilune::cli
