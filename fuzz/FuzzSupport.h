#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune::fuzz {

// Stops the run with a finding; libFuzzer saves the input that caused it.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// One file per fuzzer process, rewritten for every input and removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
        : path_(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" +
                name + "-" + std::to_string(::getpid())) {}
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The three pages a table page needs, wired as the program wires them.
struct Document {
    TfrmConditions conditions;
    TfrmActions actions;
    TfrmDecisionTable table{conditions, actions};
};

inline void RequireGridInvariants(const StringGrid& grid) {
    Require(grid.ColCount() >= 1 && grid.RowCount() >= 1, "counts at least 1");
    Require(static_cast<std::uint64_t>(grid.ColCount()) * static_cast<std::uint64_t>(grid.RowCount()) <=
                StringGrid::MaxCells,
            "grid within its budget");
    Require(grid.Col() < grid.ColCount() && grid.Row() < grid.RowCount(), "current cell inside");
}

inline void RequireDocumentInvariants(const Document& document) {
    RequireGridInvariants(document.table.sgrConditions);
    RequireGridInvariants(document.table.sgrActions);
    Require(document.table.sgrConditions.RowCount() <= TfrmDecisionTable::MaxConditions ||
                document.table.sgrConditions.ColCount() == 1,
            "at most 20 conditions");
}

} // namespace verilune::fuzz
