#include "TableFindings.h"

#include <utility>

#include "CheckMessages.h"
#include "FormDecisionTable.h"
#include "IncompleteRules.h"

namespace verilune {

namespace {

// The first reported rule becomes the current column of both matrices, in the row each had, and
// their first visible column, so that the rules reported show whatever was scrolled before.
void ShowRule(StringGrid& matrix, int rule) {
    if (rule >= matrix.ColCount()) {
        return;
    }
    matrix.SetCurrent(rule, matrix.Row());
    matrix.SetLeftCol(rule);
}

} // namespace

std::string ReportConsistency(TfrmDecisionTable& table) {
    return ReportConsistency(table, table.FindContradiction());
}

std::string ReportConsistency(TfrmDecisionTable& table, const Contradiction& found) {
    std::vector<int> pair;
    if (!found.consistent) {
        pair = {found.first, found.second};
        ShowRule(table.sgrConditions, found.first);
        ShowRule(table.sgrActions, found.first);
    }
    // The pair's two rules are stepped to one by one, even as neighbours: they are two sides.
    std::vector<RuleRange> sides;
    for (const int rule : pair) {
        sides.push_back({rule, rule});
    }
    table.Steps.Show(std::move(sides), table.sgrConditions);
    table.Reported.Report(std::move(pair), table.sgrConditions);
    return ConsistencyMessage(found);
}

std::string ReportCompleteness(TfrmDecisionTable& table) {
    return ReportCompleteness(table, IncompleteRules(table.sgrActions));
}

std::string ReportCompleteness(TfrmDecisionTable& table, std::vector<int> rules) {
    if (!rules.empty()) {
        ShowRule(table.sgrConditions, rules.front());
        ShowRule(table.sgrActions, rules.front());
    }
    std::string message = CompletenessMessage(JoinRuleNumbers(rules));
    table.Steps.Show(RangesOf(rules), table.sgrConditions);
    table.Reported.Report(std::move(rules), table.sgrConditions);
    return message;
}

} // namespace verilune
