// Any bytes read as a table file by LoadTable and by the straightforward reader (every block
// taken with ExtractTagBlock, every cell written on its own), each over a table that was open
// before: both fill the document alike. What LoadTable refuses, the plain reader does not judge;
// the refusal must then be one of the reasons a table file is refused, and change nothing.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "oracle/StraightforwardTableFile.h"
#include "units/Error.h"

using namespace verilune::fuzz;

namespace {

// Beyond this many columns only the first ones are compared: under the sanitizers a cell by
// cell comparison of a million rules takes longer than counts as a hang.
constexpr int ComparedColumns = 4096;

// The lists, Modified, each matrix's size and its cells inside the size and two columns and rows
// beyond it, where surplus cells of the file are kept out of sight.
std::string Seen(const Document& document) {
    std::string text = document.table.Modified() ? "modified" : "saved";
    for (const verilune::TextList* list :
         {&document.table.mmoConditions2, &document.conditions.mmoConditions,
          &document.conditions.mmoCondVars, &document.table.mmoActions2,
          &document.actions.mmoActionDescs, &document.actions.mmoActionStatements}) {
        text += list->Text();
        text += '\0';
    }
    for (const verilune::StringGrid* grid :
         {&document.table.sgrConditions, &document.table.sgrActions}) {
        text += std::to_string(grid->ColCount()) + "x" + std::to_string(grid->RowCount()) + ":";
        for (int col = 0; col < std::min(grid->ColCount() + 2, ComparedColumns); ++col) {
            for (int row = 0; row < grid->RowCount() + 2; ++row) {
                text += grid->Cell(col, row);
                text += '\0';
            }
        }
    }
    return text;
}

bool IsRefusal(const std::string& message, const std::string& path) {
    return message == "Cannot open file " + path ||
           message == "A decision table can have at most 20 conditions." ||
           message == "The decision table is too large.";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile input("verilune-fuzz-oracle");
    const std::string& path = input.Write(data, size);

    Document fast;
    FillWithOldTable(fast, 'o');
    fast.table.MarkChanged();
    const std::string before = Snapshot(fast);
    try {
        fast.table.LoadTable(path, UnsharedFileCalls());
    } catch (const verilune::Error& error) {
        Require(IsRefusal(error.what(), path), "a refusal gives one of the refusal messages");
        Require(Snapshot(fast) == before, "a refused load changes nothing");
        return 0;
    }
    Document plain;
    FillWithOldTable(plain, 'o');
    verilune::oracle::LoadTableByLines(plain.table, plain.conditions, plain.actions, path);

    Require(Seen(fast) == Seen(plain), "the lists and cells are those of the plain reader");
    return 0;
}
