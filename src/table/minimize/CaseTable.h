#pragma once

#include <cstdint>
#include <vector>

#include "Cover.h"

namespace verilune {

// What a table does, case by case: the action set of the rule a case falls under, or NoSet for
// a case no rule covers. 2^n entries, 4 MB at 20 conditions.
//
// Rules that overlap with the same action set say one thing and are accepted; rules that share a
// case but take different action sets make the table ambiguous, and it is refused (Error naming
// both rules, the lower first). Each rule's cases are visited once; rules that overlap so often
// that this passes a fixed budget (16 visits per case, and at least 2^24) are refused as well
// instead of taking exponential time.
class CaseTable {
public:
    static constexpr std::uint32_t NoSet = ~std::uint32_t{0};

    CaseTable(int conditions, const std::vector<Cube>& rules,
              const std::vector<std::uint32_t>& actionSetOfRule);
    // The action set of each of the 2^conditions cases given, NoSet where none is wanted: the
    // cases of a cover that is not a table's (the gaps of one).
    CaseTable(int conditions, std::vector<std::uint32_t> sets);

    int Conditions() const { return conditions_; }
    std::uint32_t Cases() const { return static_cast<std::uint32_t>(sets_.size()); }
    std::uint32_t SetAt(std::uint32_t caseNumber) const { return sets_[caseNumber]; }
    const std::vector<std::uint32_t>& Sets() const { return sets_; }
    // No case falls under two rules.
    bool Exclusive() const { return exclusive_; }
    // Each cube lies within the cases of its action set, no two cubes share a case, and together
    // they cover every covered case: the cover does what the table does, with exclusive rules.
    bool IsExclusiveCover(const Cover& cover) const;

private:
    int conditions_;
    std::vector<std::uint32_t> sets_;
    std::uint64_t covered_ = 0;
    bool exclusive_ = true;
};

} // namespace verilune
