/*
 * Gives the writer a real path in either case, then streams the finished file to standard output
 * if that was asked for. WritePath must be written before Deliver is called.
 */
#include "OutputTarget.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "units/Error.h"

namespace verilune::cli {

// The comparison runs before the body moves path away.
OutputTarget::OutputTarget(std::string path) : toStandardOutput_(path == StandardOutput) {
    if (toStandardOutput_) {
        folder_.emplace();
        writePath_ = folder_->File("output");
    } else {
        writePath_ = std::move(path);
    }
}

void OutputTarget::Deliver() const {
    if (!toStandardOutput_) {
        return;
    }
    std::ifstream in(writePath_, std::ios::binary);
    if (!in) {
        throw Error("Cannot open file " + writePath_);
    }
    std::vector<char> chunk(std::size_t{1} << 16);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // The last read falls short and ends the loop, but gcount still tells how many bytes to
        // write.
        if (got > 0 && std::fwrite(chunk.data(), 1, got, stdout) != got) {
            throw Error("Stream write error");
        }
    }
    // Buffered bytes may fail only when flushed, so success is not reported before this.
    if (in.bad() || std::fflush(stdout) != 0) {
        throw Error("Stream write error");
    }
}

} // namespace verilune::cli
