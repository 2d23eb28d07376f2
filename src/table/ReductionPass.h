#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ConditionCoder.h"
#include "PartnerFinder.h"
#include "RuleIndex.h"
#include "units/StringGrid.h"

namespace verilune {

// One reduction pass with exactly the merges of the pass over pairs in order, found through an
// index instead of by comparing every pair.
//
// Rules are followed by their original column: a merge removes the rule a at the front of the
// pass, so every rule after a is still there and the pass's next pair (i, j + 1) is the rules
// a + 1 and b + 2. The partners of a are the rules with its action column whose condition code
// differs from a's in one row's bits at most; the index answers, for each such code, its first
// rule at or after the cursor (PartnerFinder). The first merge moves every later rule, so from then
// on their empty cells hold blanks: that is applied to them once, and the matrices are compacted
// once at the end of the pass.
class ReductionPass {
public:
    // Runs the pass and tells whether it merged. Empty, with nothing changed, for a table the
    // pass over pairs must handle: matrices of different column counts, texts longer than one
    // character, or rows holding more texts than a code can tell apart.
    static std::optional<bool> Run(StringGrid& conditions, StringGrid& actions);

private:
    using Partner = PartnerFinder::Partner;

    ReductionPass(StringGrid& conditions, StringGrid& actions, ConditionCoder coder);

    bool Execute();
    void IndexRules(int from);
    void Merge(std::uint32_t rule, const Partner& partner);
    bool MoveEmptyCells(int from);
    void Compact(StringGrid& grid) const;

    StringGrid& conditions_;
    StringGrid& actions_;
    const ConditionCoder coder_;
    const int rules_;

    LargeVector<std::uint64_t> codes_;
    LargeVector<std::uint32_t> actionNumbers_;
    RuleIndex index_{codes_, actionNumbers_};
    PartnerFinder partners_{coder_, codes_, actionNumbers_, index_};

    std::vector<bool> removed_;
    int firstRemoved_ = -1;
    int merges_ = 0;
};

} // namespace verilune
