/*
 * Searches a table for contradicting rules and for rules without a mark, and changes grids by
 * merging rules or deleting a column. A column of either grid is a rule, so one index names both a
 * rule's conditions and its actions. The two searches only read the table, while the other two
 * functions change what they are given in place.
 */
#include "StraightforwardAnalysis.h"

#include "table/FormDecisionTable.h"
#include "table/TableAnalysis.h"
#include "units/UnitStringGridFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune::oracle {

// The break leaves only the inner loop, so a later rule i replaces an earlier result: with
// contradictions at (0, 3) and (1, 2), the answer is 1 and 2.
Contradiction FindContradictionByPairs(const TfrmDecisionTable& table) {
    Contradiction found;
    const StringGrid& conditions = table.sgrConditions;
    const StringGrid& actions = table.sgrActions;
    for (int i = 0; i < conditions.ColCount(); ++i) {
        for (int j = i + 1; j < conditions.ColCount(); ++j) {
            if (TfrmDecisionTable::FirstDifference(ColumnOf(conditions, i),
                                                   ColumnOf(conditions, j)) == -1 &&
                TfrmDecisionTable::FirstDifference(ColumnOf(actions, i), ColumnOf(actions, j)) !=
                    -1) {
                found = {false, i, j};
                break;
            }
        }
    }
    return found;
}

// Rules count from 0 and the last comma is cut off: with rules 0 and 2 unmarked the result is
// "0,2". A table without action rows lists every rule.
std::string ListIncompleteRulesByCells(const TfrmDecisionTable& table) {
    const StringGrid& actions = table.sgrActions;
    std::string list;
    for (int rule = 0; rule < actions.ColCount(); ++rule) {
        bool marked = false;
        for (int row = 0; row < actions.RowCount(); ++row) {
            marked = marked || Pos(actions.Cell(rule, row), "xX") != 0;
        }
        if (!marked) {
            list += std::to_string(rule) + ",";
        }
    }
    if (!list.empty()) {
        list.pop_back();
    }
    return list;
}

void ReduceRulesInPairOrder(TfrmDecisionTable& table) {
    if (ReduceInPairOrder(table)) {
        table.MarkChanged();
    }
}

void DeleteGridColumnByCells(StringGrid& grid, int index) {
    for (int col = index; col < grid.ColCount(); ++col) {
        CopyGridColumn(grid, col + 1, col);
    }
    grid.SetColCount(grid.ColCount() - 1);
}

} // namespace verilune::oracle
