#pragma once

// What Analyse must find, worked out the plain way: every pair of rules against every case. For
// the tests and the fuzz harness; quadratic in the rules and exponential in the conditions, so
// for small tables only.

#include <set>
#include <tuple>
#include <vector>

#include "table/analysis/Findings.h"
#include "units/StringGrid.h"

namespace verilune::oracle {

struct PlainFindings {
    // Conflicts, and overlaps with different or the same actions, as pairs of rules (the lower
    // first) with their kind; each pair at most once.
    std::multiset<std::tuple<int, int, FindingKind>> pairs;
    std::vector<int> uncovered; // by case: how many gap rules cover it (the reference: 1 or 0)
    std::vector<int> unmarked;
    std::vector<int> redundant;
    std::vector<std::pair<int, int>> mergeable; // each rule with its first later partner
};

// The reference, from the matrices (condition cells Y, N and - only).
PlainFindings StraightforwardFindings(const StringGrid& conditions, const StringGrid& actions);

// The program's findings in the same form.
PlainFindings PlainFormOf(const Findings& findings, const StringGrid& conditions,
                          const StringGrid& actions);

} // namespace verilune::oracle
