/*
 * Holds the last findings together with the condition matrix's revision, and translates between
 * finding numbers and navigator steps. Show fills both index lists; Select goes from finding to
 * step and NavigatorFinding goes back. Both ask Current first, so neither uses the lists once the
 * conditions have changed.
 */
#include "AnalysisReport.h"

#include "table/FormDecisionTable.h"

namespace verilune {

void AnalysisReport::Show(Findings findings, TfrmDecisionTable& table) {
    std::vector<RuleRange> steps;
    findingOfStep_.clear();
    stepOfFinding_.assign(findings.Count(), -1);
    for (std::size_t finding = 0; finding < findings.Count(); ++finding) {
        const std::vector<RuleRange> rules = findings.Rules(finding);
        if (!rules.empty()) {
            // The size before the push is the new step's index. Of three findings with a gap in
            // the middle, the steps are 0, -1, 1 and findingOfStep_ holds 0, 2.
            stepOfFinding_[finding] = static_cast<int>(steps.size());
            findingOfStep_.push_back(finding);
            steps.push_back(rules.front());
        }
    }
    table.Steps.Show(std::move(steps), table.sgrConditions);
    findings_ = std::move(findings);
    conditionsRevision_ = table.sgrConditions.Revision();
    ++generation_;
}

const Findings* AnalysisReport::Current(const StringGrid& conditions) const {
    return findings_ && conditions.Revision() == conditionsRevision_ ? &*findings_ : nullptr;
}

void AnalysisReport::Select(std::size_t finding, TfrmDecisionTable& table) const {
    const Findings* findings = Current(table.sgrConditions);
    if (findings == nullptr || finding >= findings->Count()) {
        return;
    }
    std::vector<int> rules;
    for (const RuleRange& range : findings->Rules(finding)) {
        for (int rule = range.first; rule <= range.last; ++rule) {
            rules.push_back(rule);
        }
    }
    // For a gap this passes -1, and the empty rule list below leaves both matrices where they
    // stand.
    table.Steps.Select(stepOfFinding_[finding]);
    if (!rules.empty()) {
        for (StringGrid* matrix : {&table.sgrConditions, &table.sgrActions}) {
            // The matrices can differ in width, so each is checked by itself; its current row is
            // kept.
            if (rules.front() < matrix->ColCount()) {
                matrix->SetCurrent(rules.front(), matrix->Row());
                matrix->SetLeftCol(rules.front());
            }
        }
    }
    table.Reported.Report(std::move(rules), table.sgrConditions);
}

std::optional<std::size_t> AnalysisReport::NavigatorFinding(const TfrmDecisionTable& table) const {
    // A check run since then hands the navigator its own findings.
    const int step = table.Steps.Current();
    if (Current(table.sgrConditions) == nullptr || step < 0 ||
        static_cast<std::size_t>(table.Steps.Count(table.sgrConditions)) != findingOfStep_.size() ||
        static_cast<std::size_t>(step) >= findingOfStep_.size()) {
        return std::nullopt;
    }
    return findingOfStep_[static_cast<std::size_t>(step)];
}

} // namespace verilune
