/*
 * Keeps a list of rule numbers with the revision of the condition matrix it was reported for, and
 * treats it as empty once the revisions differ.
 */
#include "ReportedRules.h"

#include <algorithm>
#include <utility>

namespace verilune {

std::string RuleCaption(int rule) {
    return "Rule " + std::to_string(rule);
}

void ReportedRules::Report(std::vector<int> rules, const StringGrid& conditions) {
    rules_ = std::move(rules);
    conditionsRevision_ = conditions.Revision();
}

const std::vector<int>& ReportedRules::Rules(const StringGrid& conditions) const {
    // Static, since the caller receives a reference that must outlive this call.
    static const std::vector<int> none;
    return conditions.Revision() == conditionsRevision_ ? rules_ : none;
}

bool ReportedRules::Contains(int rule, const StringGrid& conditions) const {
    const std::vector<int>& rules = Rules(conditions);
    return std::binary_search(rules.begin(), rules.end(), rule);
}

} // namespace verilune
