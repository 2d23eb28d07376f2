#include "FormDecisionTable.h"

#include <utility>

#include "TableAnalysis.h"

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

std::string TfrmDecisionTable::ReportConsistency() {
    const Contradiction found = FindContradiction();
    std::vector<int> pair;
    if (!found.consistent) {
        pair = {found.first, found.second};
        ShowRule(sgrConditions, found.first);
        ShowRule(sgrActions, found.first);
    }
    // The pair's two rules are stepped to one by one, even as neighbours: they are two sides.
    std::vector<RuleRange> sides;
    for (const int rule : pair) {
        sides.push_back({rule, rule});
    }
    Steps.Show(std::move(sides), sgrConditions);
    Reported.Report(std::move(pair), sgrConditions);
    return ConsistencyMessage(found);
}

std::string TfrmDecisionTable::ReportCompleteness() {
    std::vector<int> rules = IncompleteRules();
    if (!rules.empty()) {
        ShowRule(sgrConditions, rules.front());
        ShowRule(sgrActions, rules.front());
    }
    std::string message = CompletenessMessage(JoinRuleNumbers(rules));
    Steps.Show(RangesOf(rules), sgrConditions);
    Reported.Report(std::move(rules), sgrConditions);
    return message;
}

} // namespace verilune
