#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// "Rule 17": how the table page names a rule to the user, by the number its messages use.
std::string RuleCaption(int rule);

// The rules the last check reported, in ascending order, for the table page to select. Rule
// numbers are column positions, so they hold only while the condition matrix is unchanged:
// every command that deletes, merges, rebuilds or replaces rules writes that matrix, and the
// report then lapses by itself.
class ReportedRules {
public:
    void Report(std::vector<int> rules, const StringGrid& conditions);
    // The reported rules while they still number the same rules; none after a change.
    const std::vector<int>& Rules(const StringGrid& conditions) const;
    bool Contains(int rule, const StringGrid& conditions) const;

private:
    std::vector<int> rules_;
    std::uint64_t conditionsRevision_ = 0;
};

} // namespace verilune
