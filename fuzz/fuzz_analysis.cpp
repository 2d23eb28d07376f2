// Fuzzed tables through the program's analysis against the straightforward versions: the
// consistency and completeness checks, the indexed Reduce pass and Delete rule must give the
// very same cells (inside the size and past it), sizes, current cells and Modified as the plain
// cell-by-cell and pair-by-pair versions, step after step.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "oracle/StraightforwardAnalysis.h"
#include "units/UnitStringGridFunctions.h"

using namespace verilune;
using namespace verilune::fuzz;

namespace {

// The pair-by-pair versions are quadratic in the rules; the table's width also grows with the
// input's length, so that short inputs run fast and long ones reach the wide tables.
constexpr int MostRules = 128;
constexpr int MostConditions = 7;
constexpr int ColMargin = 6; // cells compared past the size, where values are kept
constexpr int RowMargin = 2;

const char* const ConditionTexts[] = {"Y", "N", "-", "", " ", "Q"};
const char* const ActionTexts[] = {"X", "-", "", "x", " "};

template <std::size_t N> const char* Pick(FuzzedDataProvider& data, const char* const (&texts)[N]) {
    return texts[data.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

// A table as built from n conditions, with a little noise, or columns of condition texts; the
// action matrix as wide as the rules or of another width; values past both sizes; now and then
// a longer text, which the pass over pairs handles instead of the indexed one.
void FillTable(FuzzedDataProvider& data, TfrmDecisionTable& table) {
    const int actions = data.ConsumeIntegralInRange(1, 4);
    // Every column takes a byte or two per cell from the input: a table no wider than the input
    // can fill.
    const int affordable = static_cast<int>(
        std::min<std::size_t>(MostRules, 1 + data.remaining_bytes() / (MostConditions + 6)));
    int conditions = data.ConsumeIntegralInRange(0, MostConditions);
    const bool built = data.ConsumeBool();
    while (built && (1 << conditions) > affordable) {
        --conditions;
    }
    const int rules = built ? 1 << conditions : data.ConsumeIntegralInRange(1, affordable);
    const int actionCols = data.ConsumeBool() ? rules : data.ConsumeIntegralInRange(1, rules + 8);
    StringGrid& cond = table.sgrConditions;
    StringGrid& act = table.sgrActions;
    cond.SetSize(rules, conditions);
    act.SetSize(actionCols, actions);

    const int width = std::max(rules, actionCols) + 2;
    for (int col = 0; col < width; ++col) {
        for (int row = 0; row < cond.RowCount() + 1; ++row) {
            const bool inside = built && col < rules && row < conditions;
            const bool bit = inside && ((col >> (conditions - 1 - row)) & 1) != 0;
            const bool noise = data.ConsumeIntegralInRange(0, 15) == 0;
            cond.SetCell(col, row,
                         inside && !noise ? (bit ? "N" : "Y") : Pick(data, ConditionTexts));
        }
        for (int row = 0; row < act.RowCount() + 1; ++row) {
            act.SetCell(col, row, Pick(data, ActionTexts));
        }
    }
    if (data.ConsumeIntegralInRange(0, 15) == 0) {
        StringGrid& grid = data.ConsumeBool() ? cond : act;
        grid.SetCell(data.ConsumeIntegralInRange(0, grid.ColCount() - 1),
                     data.ConsumeIntegralInRange(0, grid.RowCount() - 1),
                     data.ConsumeBool() ? "xX" : "ab");
    }
}

void RequireSameGrid(const StringGrid& fast, const StringGrid& plain) {
    Require(fast.ColCount() == plain.ColCount() && fast.RowCount() == plain.RowCount(),
            "same size");
    Require(fast.Col() == plain.Col() && fast.Row() == plain.Row() &&
                fast.LeftCol() == plain.LeftCol(),
            "same current cell");
    for (int col = 0; col < fast.ColCount() + ColMargin; ++col) {
        for (int row = 0; row < fast.RowCount() + RowMargin; ++row) {
            Require(fast.Cell(col, row) == plain.Cell(col, row), "same cells");
        }
    }
}

void RequireSameDocument(const Document& fast, const Document& plain) {
    RequireSameGrid(fast.table.sgrConditions, plain.table.sgrConditions);
    RequireSameGrid(fast.table.sgrActions, plain.table.sgrActions);
    Require(fast.table.Modified() == plain.table.Modified(), "same Modified");
}

// The checks pair by pair cost the most; they are compared before the first step and after the
// last.
void RequireSameChecks(const Document& fast, const Document& plain) {
    const Contradiction found = fast.table.FindContradiction();
    const Contradiction expected = oracle::FindContradictionByPairs(plain.table);
    Require(found.consistent == expected.consistent && found.first == expected.first &&
                found.second == expected.second,
            "same consistency check");
    Require(fast.table.ListIncompleteRules() == oracle::ListIncompleteRulesByCells(plain.table),
            "same completeness check");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    Document fast;
    Document plain;
    if (data.ConsumeIntegralInRange(0, 31) != 0) { // else the start-up table, 5 by 5 and empty
        FillTable(data, fast.table);
    }
    plain.table.sgrConditions = fast.table.sgrConditions;
    plain.table.sgrActions = fast.table.sgrActions;
    RequireSameDocument(fast, plain);
    RequireSameChecks(fast, plain);

    for (int step = 0; step < 6 && data.remaining_bytes() > 0; ++step) {
        switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            // Delete rule on the current column, as the pop-up runs it.
            const int col = data.ConsumeIntegralInRange(0, fast.table.sgrConditions.ColCount());
            fast.table.sgrConditions.SetCurrent(col, 0);
            plain.table.sgrConditions.SetCurrent(col, 0);
            fast.table.Deleterule1Click();
            const int index = plain.table.sgrConditions.Col();
            oracle::DeleteGridColumnByCells(plain.table.sgrActions, index);
            oracle::DeleteGridColumnByCells(plain.table.sgrConditions, index);
            plain.table.MarkChanged();
            break;
        }
        case 1: {
            // The column operation alone, also past the last column.
            const int index = data.ConsumeIntegralInRange(0, fast.table.sgrActions.ColCount() + 1);
            DeleteGridColumn(fast.table.sgrActions, index);
            oracle::DeleteGridColumnByCells(plain.table.sgrActions, index);
            break;
        }
        default: {
            const bool modified = data.ConsumeBool();
            for (TfrmDecisionTable* table : {&fast.table, &plain.table}) {
                if (modified) {
                    table->MarkChanged();
                } else {
                    table->MarkSaved();
                }
            }
            fast.table.ReduceRules();
            oracle::ReduceRulesInPairOrder(plain.table);
            break;
        }
        }
        RequireSameDocument(fast, plain);
    }
    RequireSameChecks(fast, plain);
    return 0;
}
