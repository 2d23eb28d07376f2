// Any bytes read as a table file over a table that was open before: the document keeps its
// invariants, a refused file changes nothing, and what was read saves, reads back and saves
// again to the very same bytes, with no cell of the earlier table showing through.
#include "FuzzSupport.h"
#include "units/Error.h"
#include "units/StringList.h"

using namespace verilune::fuzz;

namespace {

// Under the sanitizers a round trip of a million rules takes seconds, close to the time that
// counts as a hang; tables that large are left to the unit tests' round trips.
constexpr std::uint64_t RoundTripCells = std::uint64_t{1} << 20;

std::uint64_t CellCount(const verilune::StringGrid& grid) {
    return static_cast<std::uint64_t>(grid.ColCount()) *
           static_cast<std::uint64_t>(grid.RowCount());
}

bool HoldsTagCharacter(const verilune::StringGrid& grid) {
    for (int col = 0; col < grid.ColCount(); ++col) {
        for (int row = 0; row < grid.RowCount(); ++row) {
            const char byte = grid.CellByte(col, row);
            if (byte == '<' || (byte == 0 && grid.HasLongTexts() &&
                                grid.Cell(col, row).find('<') != std::string::npos)) {
                return true;
            }
        }
    }
    return false;
}

// A text or cell holding "<" may hold a tag of the format, which the reader takes for the real
// one; such a table cannot come back unchanged, by the format's design.
bool HoldsTagCharacter(const Document& document) {
    for (const verilune::TextList* list :
         {&document.table.mmoConditions2, &document.table.mmoActions2,
          &document.conditions.mmoCondVars, &document.actions.mmoActionStatements}) {
        if (list->Text().find('<') != std::string::npos) {
            return true;
        }
    }
    return HoldsTagCharacter(document.table.sgrConditions) ||
           HoldsTagCharacter(document.table.sgrActions);
}

bool SameSizes(const verilune::StringGrid& first, const verilune::StringGrid& second) {
    return first.ColCount() == second.ColCount() && first.RowCount() == second.RowCount();
}

std::string SavedBytes(Document& document, const std::string& path) {
    document.table.SaveTable(path);
    verilune::StringList saved;
    saved.LoadFromFile(path);
    return saved.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile input("verilune-fuzz-load");
    static const ScratchFile saved("verilune-fuzz-saved");

    Document first;
    FillWithOldTable(first, 'o');
    first.table.MarkChanged();
    const std::string before = Snapshot(first);
    try {
        first.table.LoadTable(input.Write(data, size), UnsharedFileCalls());
    } catch (const verilune::Error&) {
        // A table beyond the bounds is refused before anything has changed.
        Require(Snapshot(first) == before, "a refused load changes nothing");
        RequireDocumentInvariants(first);
        return 0;
    }
    Require(!first.table.Modified(), "a load clears Modified");
    Require(first.conditions.mmoConditions.Text() == "ooo" &&
                first.actions.mmoActionDescs.Text() == "ooo",
            "a load leaves the editor copies of the descriptions alone");
    RequireDocumentInvariants(first);

    if (CellCount(first.table.sgrConditions) + CellCount(first.table.sgrActions) > RoundTripCells) {
        return 0;
    }
    const std::string once = SavedBytes(first, saved.Path());
    Require(!first.table.Modified(), "a save clears Modified");

    // Read back over another table, so that a cell of either earlier table would show.
    Document second;
    FillWithOldTable(second, 'q');
    try {
        second.table.LoadTable(saved.Path(), UnsharedFileCalls());
    } catch (const verilune::Error&) {
        Require(HoldsTagCharacter(first), "a table's own file reads back");
        return 0;
    }
    RequireDocumentInvariants(second);
    const std::string twice = SavedBytes(second, saved.Path());
    const bool same = once == twice &&
                      SameSizes(first.table.sgrConditions, second.table.sgrConditions) &&
                      SameSizes(first.table.sgrActions, second.table.sgrActions);
    Require(same || HoldsTagCharacter(first),
            "a table read back from its own file saves to the same bytes at the same size");
    return 0;
}
