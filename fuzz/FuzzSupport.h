#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "units/ReadFile.h"

namespace verilune::fuzz {

// The system's calls without the reader's pause for a writer: no other process writes the
// scratch file, and a refused input must not cost a pause.
class UnsharedFileCalls : public FileReadCalls {
public:
    void Wait(std::chrono::milliseconds) const override {}
};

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
        : path_(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name +
                "-" + std::to_string(::getpid())) {}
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

// A table open before the input is read: lists and cells, some cells outside the size, all
// marked with one character, so that anything of it that shows through later can be told.
inline void FillWithOldTable(Document& document, char mark) {
    const std::string text(3, mark);
    document.table.mmoConditions2.SetText(text + "\r\n" + text);
    document.conditions.mmoConditions.SetText(text);
    document.conditions.mmoCondVars.SetText(text);
    document.table.mmoActions2.SetText(text);
    document.actions.mmoActionDescs.SetText(text);
    document.actions.mmoActionStatements.SetText(text);
    for (StringGrid* grid : {&document.table.sgrConditions, &document.table.sgrActions}) {
        grid->SetSize(4, 2);
        for (int col = 0; col < 6; ++col) {
            for (int row = 0; row < 3; ++row) {
                grid->SetCell(col, row, std::string_view(&mark, 1));
            }
        }
    }
}

// Everything of the document a user can see or save, as one text.
inline std::string Snapshot(const Document& document) {
    std::string snapshot;
    for (const TextList* list :
         {&document.table.mmoConditions2, &document.conditions.mmoConditions,
          &document.conditions.mmoCondVars, &document.table.mmoActions2,
          &document.actions.mmoActionDescs, &document.actions.mmoActionStatements}) {
        snapshot += list->Text();
        snapshot += '\0';
    }
    for (const StringGrid* grid : {&document.table.sgrConditions, &document.table.sgrActions}) {
        snapshot += std::to_string(grid->ColCount()) + "x" + std::to_string(grid->RowCount());
        for (int col = 0; col < grid->ColCount(); ++col) {
            for (int row = 0; row < grid->RowCount(); ++row) {
                snapshot += grid->Cell(col, row);
                snapshot += '\0';
            }
        }
    }
    return snapshot + (document.table.Modified() ? "modified" : "saved");
}

inline void RequireGridInvariants(const StringGrid& grid) {
    Require(grid.ColCount() >= 1 && grid.RowCount() >= 1, "counts at least 1");
    Require(static_cast<std::uint64_t>(grid.ColCount()) *
                    static_cast<std::uint64_t>(grid.RowCount()) <=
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
