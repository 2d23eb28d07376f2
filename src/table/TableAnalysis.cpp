#include "FormDecisionTable.h"

#include <algorithm>
#include <string>

#include "units/UstrFunctions.h"

namespace verilune {

namespace {

using Column = TfrmDecisionTable::Column;

// The cells of one rule inside the grid's row count, row 0 first.
Column ColumnOf(const StringGrid& grid, int col) {
    Column cells;
    cells.reserve(static_cast<std::size_t>(grid.RowCount()));
    for (int row = 0; row < grid.RowCount(); ++row) {
        cells.push_back(grid.Cell(col, row));
    }
    return cells;
}

// "x", "X" and "xX" are the marks; every other text, the empty one included, is not.
bool HasMarkedAction(const StringGrid& actions, int rule) {
    for (int row = 0; row < actions.RowCount(); ++row) {
        if (Pos(actions.Cell(rule, row), "xX") != 0) {
            return true;
        }
    }
    return false;
}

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

TfrmDecisionTable::Contradiction TfrmDecisionTable::FindContradiction() const {
    // Every first index is searched, so a later hit replaces the pair found before it.
    Contradiction found;
    const int rules = sgrConditions.ColCount();
    for (int i = 0; i < rules; ++i) {
        const Column conditionsOfI = ColumnOf(sgrConditions, i);
        for (int j = i + 1; j < rules; ++j) {
            if (FirstDifference(conditionsOfI, ColumnOf(sgrConditions, j)) == -1 &&
                FirstDifference(ColumnOf(sgrActions, i), ColumnOf(sgrActions, j)) != -1) {
                found = {false, i, j};
                break;
            }
        }
    }
    return found;
}

std::string TfrmDecisionTable::CheckConsistency() const {
    const Contradiction found = FindContradiction();
    if (found.consistent) {
        return "Decision table is OK";
    }
    return "The table is not consistent, columns " + std::to_string(found.first) + " and " +
           std::to_string(found.second) + " are an impossible combination";
}

std::string TfrmDecisionTable::ListIncompleteRules() const {
    std::string list;
    for (int rule = 0; rule < sgrActions.ColCount(); ++rule) {
        if (!HasMarkedAction(sgrActions, rule)) {
            list += std::to_string(rule);
            list += ',';
        }
    }
    if (!list.empty()) {
        list.pop_back();
    }
    return list;
}

std::string TfrmDecisionTable::CompletenessMessage(const std::string& incompleteRules) {
    // A complete table passes in silence.
    if (incompleteRules.empty()) {
        return {};
    }
    return "Table is not complete, check columns " + incompleteRules;
}

void TfrmDecisionTable::ReduceRules() {
    // The rule count is read at every test, since each merge removes a rule. After a merge
    // position i holds the next rule, and j still advances: the pairs skipped are left to the
    // next pass.
    bool merged = false;
    for (int i = 0; i < sgrConditions.ColCount() - 1; ++i) {
        Column conditionsOfI = ColumnOf(sgrConditions, i);
        for (int j = i + 1; j < sgrConditions.ColCount(); ++j) {
            if (CountDifferences(conditionsOfI, ColumnOf(sgrConditions, j)) <= 1 &&
                CountDifferences(ColumnOf(sgrActions, i), ColumnOf(sgrActions, j)) == 0) {
                MergeRules(sgrConditions, sgrActions, i, j);
                merged = true;
                conditionsOfI = ColumnOf(sgrConditions, i);
            }
        }
    }
    // A reduction is unsaved work; a pass that changed nothing leaves the flag alone.
    if (merged) {
        Modified = true;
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
