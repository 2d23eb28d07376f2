/*
 * Spreads a table's rules out into one array holding an action set per case, turns away rules that
 * contradict each other, and judges covers against that array. The count of covered cases is kept
 * from construction, so that checking a cover finds gaps without another pass over the array.
 */
#include "CaseTable.h"

#include <algorithm>
#include <string>

#include "units/Error.h"

namespace verilune {

namespace {

constexpr std::uint32_t NoRule = ~std::uint32_t{0};

} // namespace

CaseTable::CaseTable(int conditions, const std::vector<Cube>& rules,
                     const std::vector<std::uint32_t>& actionSetOfRule)
    : conditions_(conditions), sets_(std::size_t{1} << conditions, NoSet) {
    std::vector<std::uint32_t> ruleOf(sets_.size(), NoRule);
    // Up to 20 conditions the floor of 2^24 applies (16 * 2^20 is exactly that); at 21 the budget
    // doubles. The sum is tested before a rule's cases are visited.
    const std::uint64_t budget = std::max<std::uint64_t>(16 * sets_.size(), 1u << 24);
    std::uint64_t visits = 0;
    for (std::uint32_t rule = 0; rule < rules.size(); ++rule) {
        const Cube& cube = rules[rule];
        visits += cube.Size(conditions);
        if (visits > budget) {
            throw Error(
                "Cannot minimize: the rules overlap too often to be compared case by case.");
        }
        const std::uint32_t set = actionSetOfRule[rule];
        ForEachCase(cube, conditions, [&](std::uint32_t caseNumber) {
            // Rules come in ascending order and a taken entry is not overwritten, so this is the
            // lowest rule of the case.
            const std::uint32_t earlier = ruleOf[caseNumber];
            if (earlier == NoRule) {
                ruleOf[caseNumber] = rule;
                sets_[caseNumber] = set;
                ++covered_;
                return;
            }
            exclusive_ = false;
            if (sets_[caseNumber] != set) {
                throw Error("Cannot minimize: rules " + std::to_string(earlier) + " and " +
                            std::to_string(rule) +
                            " apply to the same case but take different actions.");
            }
        });
    }
}

CaseTable::CaseTable(int conditions, std::vector<std::uint32_t> sets)
    : conditions_(conditions), sets_(std::move(sets)) {
    covered_ = static_cast<std::uint64_t>(
        sets_.size() - static_cast<std::size_t>(std::count(sets_.begin(), sets_.end(), NoSet)));
}

bool CaseTable::IsExclusiveCover(const Cover& cover) const {
    std::vector<bool> taken(sets_.size());
    std::uint64_t cases = 0;
    for (const CoverRule& rule : cover) {
        const bool fits = AllCases(rule.cube, conditions_, [&](std::uint32_t caseNumber) {
            const bool free = !taken[caseNumber] && sets_[caseNumber] == rule.actionSet;
            taken[caseNumber] = true;
            return free;
        });
        if (!fits) {
            return false;
        }
        cases += rule.cube.Size(conditions_);
    }
    // The cases counted are distinct and have the right set, so equal counts mean no gap: with 3
    // covered cases, cubes of 2 and 1 pass, a lone cube of 2 does not.
    return cases == covered_;
}

} // namespace verilune
