#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ConditionCoder.h"
#include "PartnerFinder.h"
#include "RuleIndex.h"
#include "units/StringGrid.h"

// The table's analyses at a million rules. What this folder computes:
// - ReductionPass: one pass of Reduce, the merges of rules that differ in one condition and take
//   the same actions, in exactly the order the pass over pairs makes them;
// - FindContradictionIn (ContradictionSearch.h): the pair Check Consistency reports.
// Why indexed: the pass over pairs compares every pair of rules, some 5 * 10^11 comparisons at
// 20 conditions, which takes days; coding each condition column in 64 bits and indexing the
// rules by code and action column finds the same partners in well under a second.
// The pass over pairs stays in TableAnalysis.cpp for the tables the index cannot code (texts
// longer than one character); the tests compare both versions with the plain ones in
// tests/oracle/StraightforwardAnalysis.cpp, on random and fuzzed tables.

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
//
// An action matrix as wide as the condition matrix or wider moves along with the rules, and its
// columns are numbered. A narrower one (a table built from the pages over marks of an earlier,
// smaller one) does not: a merge moves only the action columns inside its size that lie at or
// after the merged rule, and then it loses a column; the columns outside its size stay where
// they are, so a rule sees whatever actions stand where it has moved to. That matrix is kept up
// to date merge by merge, and the actions are compared where the rules stand at the time.
class ReductionPass : private PartnerFinder::ActionCheck {
public:
    // Runs the pass and tells whether it merged. Empty, with nothing changed, for a table the
    // pass over pairs must handle: texts longer than one character, or rows holding more texts
    // than a code can tell apart.
    static std::optional<bool> Run(StringGrid& conditions, StringGrid& actions);

private:
    using Partner = PartnerFinder::Partner;

    // Whether a matrix holds an empty cell in a column after the first, known before the pass.
    struct EmptyCells {
        bool conditions;
        bool actions;
    };

    ReductionPass(StringGrid& conditions, StringGrid& actions, ConditionCoder coder,
                  EmptyCells empty);

    // The pass; should it fail, the conditions it marked are set back before the failure goes on.
    bool Execute();
    bool MergeAndCompact();
    void UnmarkConditions() noexcept;
    void IndexRules(int from);
    void Merge(std::uint32_t rule, const Partner& partner);
    void RemoveFromNarrowActions(int position);
    bool MoveEmptyCells(int from);
    void Compact(StringGrid& grid, int cols) const;
    // The actions of the rules where they stand now, for a narrow action matrix.
    bool SameActions(std::uint32_t front, std::uint32_t rule) const override;

    StringGrid& conditions_;
    StringGrid& actions_;
    const ConditionCoder coder_;
    const EmptyCells empty_;
    const int rules_;
    // The action matrix's column count before the pass, and whether it is narrower.
    const int actionCols_;
    const bool narrowActions_;
    int narrowActionCols_; // its column count now, merge by merge

    LargeVector<std::uint64_t> codes_;
    LargeVector<std::uint32_t> actionNumbers_; // all 0 for a narrow action matrix
    RuleIndex index_{codes_, actionNumbers_};
    PartnerFinder partners_{coder_, codes_, actionNumbers_, index_,
                            narrowActions_ ? this : nullptr};

    // Each condition cell a merge set to '-', with what it held before; eight bytes, for a
    // pass that marks half a million cells.
    struct MarkedCell {
        std::uint32_t rule;
        std::uint16_t row;
        char before;
    };
    static constexpr int MarkableRows = 1 << 16;
    LargeVector<MarkedCell> marked_;
    std::vector<bool> removed_;
    int firstRemoved_ = -1;
    int merges_ = 0;
};

} // namespace verilune
