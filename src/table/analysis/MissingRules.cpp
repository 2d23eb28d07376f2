/*
 * Turns the gaps the analysis finds into new columns at the right end of both grids. The analysis
 * runs on the untouched table, then both grids are widened alike, so that a rule keeps the same
 * column number in each, and only then are the cells written.
 */
#include "MissingRules.h"

#include <vector>

#include "Analyse.h"
#include "table/FormDecisionTable.h"

namespace verilune {

int AddMissingRules(TfrmDecisionTable& table) {
    const Findings findings = Analyse(table);
    const std::vector<Cube> gaps = GapRules(findings);
    if (gaps.empty()) {
        return 0;
    }
    StringGrid& conditions = table.sgrConditions;
    StringGrid& actions = table.sgrActions;
    const int before = conditions.ColCount();
    const int after = before + static_cast<int>(gaps.size());
    // Both grids are asked about the new size before either is widened, so a refusal leaves
    // neither half changed.
    conditions.CheckSize(after, conditions.RowCount());
    actions.CheckSize(after, actions.RowCount());
    conditions.SetColCount(after);
    actions.SetColCount(after);
    std::vector<int> added;
    for (std::size_t gap = 0; gap < gaps.size(); ++gap) {
        // Columns count from 0, so the old count is the first new rule: with 8 rules, the gaps
        // become rules 8, 9 and so on.
        const int rule = before + static_cast<int>(gap);
        const std::vector<std::string> cells = findings.Cells(gaps[gap]);
        for (int row = 0; row < conditions.RowCount(); ++row) {
            conditions.SetCell(rule, row, cells[static_cast<std::size_t>(row)]);
        }
        for (int row = 0; row < actions.RowCount(); ++row) {
            actions.SetCell(rule, row, "-");
        }
        added.push_back(rule);
    }
    table.MarkChanged();
    conditions.SetCurrent(before, conditions.Row());
    conditions.SetLeftCol(before);
    actions.SetCurrent(before, actions.Row());
    actions.SetLeftCol(before);
    table.Reported.Report(std::move(added), conditions);
    return static_cast<int>(gaps.size());
}

} // namespace verilune
