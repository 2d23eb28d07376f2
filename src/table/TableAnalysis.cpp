#include "TableAnalysis.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "CheckMessages.h"
#include "FormDecisionTable.h"
#include "IncompleteRules.h"
#include "table/reduction/ContradictionSearch.h"
#include "table/reduction/ReductionPass.h"

namespace verilune {

namespace {

using Column = TfrmDecisionTable::Column;

// Every later column moves one place left, the last one taking over the first column outside
// the size; then the grid loses a column. Rows outside the row count stay where they are, and an
// empty cell arrives as a single blank.
void RemoveRule(StringGrid& grid, int rule) {
    const int cols = grid.ColCount();
    for (int col = rule; col < cols; ++col) {
        for (int row = 0; row < grid.RowCount(); ++row) {
            const std::string cell = grid.Cell(col + 1, row);
            grid.SetCell(col, row, cell.empty() ? " " : cell);
        }
    }
    grid.SetColCount(cols - 1);
}

} // namespace

Column ColumnOf(const StringGrid& grid, int col) {
    Column cells;
    cells.reserve(static_cast<std::size_t>(grid.RowCount()));
    for (int row = 0; row < grid.RowCount(); ++row) {
        cells.push_back(grid.Cell(col, row));
    }
    return cells;
}

bool ReduceInPairOrder(TfrmDecisionTable& table) {
    return ReduceInPairOrder(table, table.sgrConditions, table.sgrActions);
}

bool ReduceInPairOrder(TfrmDecisionTable& table, StringGrid& conditions, StringGrid& actions) {
    // The rule count is read at every test, since each merge removes a rule. After a merge
    // position i holds the next rule, and j still advances: the pairs skipped are left to the
    // next pass.
    bool merged = false;
    for (int i = 0; i < conditions.ColCount() - 1; ++i) {
        Column conditionsOfI = ColumnOf(conditions, i);
        for (int j = i + 1; j < conditions.ColCount(); ++j) {
            if (TfrmDecisionTable::CountDifferences(conditionsOfI, ColumnOf(conditions, j)) <= 1 &&
                TfrmDecisionTable::CountDifferences(ColumnOf(actions, i), ColumnOf(actions, j)) ==
                    0) {
                table.MergeRules(conditions, actions, i, j);
                merged = true;
                conditionsOfI = ColumnOf(conditions, i);
            }
        }
    }
    return merged;
}

int TfrmDecisionTable::FirstDifference(const Column& first, const Column& second) {
    for (std::size_t p = 0; p < first.size(); ++p) {
        if (first[p] != second[p]) {
            return static_cast<int>(p);
        }
    }
    return -1;
}

int TfrmDecisionTable::CountDifferences(const Column& first, const Column& second) {
    int count = 0;
    for (std::size_t p = 0; p < first.size(); ++p) {
        if (first[p] != second[p]) {
            ++count;
        }
    }
    return count;
}

Contradiction TfrmDecisionTable::FindContradiction() const {
    return FindContradictionIn(sgrConditions, sgrActions);
}

std::string TfrmDecisionTable::CheckConsistency() const {
    return ConsistencyMessage(FindContradiction());
}

std::string TfrmDecisionTable::ListIncompleteRules() const {
    return JoinRuleNumbers(IncompleteRules(sgrActions));
}

void TfrmDecisionTable::ReduceRules() {
    // Either pass leaves the table as it was when it fails half way (out of memory, say): the
    // indexed one sees to that itself; the pass over pairs runs on copies of the matrices, which
    // take their place only once it has run to its end.
    std::optional<bool> merged = ReductionPass::Run(sgrConditions, sgrActions);
    if (!merged) {
        StringGrid conditions = sgrConditions;
        StringGrid actions = sgrActions;
        merged = ReduceInPairOrder(*this, conditions, actions);
        if (*merged) {
            static_assert(std::is_nothrow_move_assignable_v<StringGrid>,
                          "the reduced matrices take the table's place without a chance to fail");
            sgrConditions = std::move(conditions);
            sgrActions = std::move(actions);
        }
    }
    // A reduction is unsaved work; a pass that changed nothing tells nothing.
    if (*merged) {
        MarkChanged();
    }
}

void TfrmDecisionTable::MergeRules(StringGrid& conditions, StringGrid& actions, int a, int b) {
    const int high = std::max(a, b);
    const int low = std::min(a, b);
    const int row = FirstDifference(ColumnOf(conditions, high), ColumnOf(conditions, low));
    // Rules without a differing condition are duplicates: dropping one of them is the whole merge.
    if (row != -1) {
        conditions.SetCell(high, row, "-");
    }
    RemoveRule(conditions, low);
    RemoveRule(actions, low);
}

} // namespace verilune
