#pragma once

#include <cstdint>
#include <vector>

#include "DecisionTree.h"

namespace verilune {

// Which subtrees of a decision tree the writer puts into helper functions of their own, for a
// language that caps the size of a function (Java: 64 KB of bytecode). Sizes are estimates of
// the compiled bytes, a subtree's written out in full: shared nodes count at every place.
//
// Bottom up, a subtree whose estimate passes the budget becomes a helper and counts as one call
// in the subtree above it. Each function then holds at most a test and two parts within the
// budget, about twice the budget; a shared subtree is one helper, called from each place.
class FunctionSplit {
public:
    static constexpr std::uint64_t TestBytes = 8;

    // leafBytes: the estimate of each outcome's statements, by outcome; callBytes: of one call.
    FunctionSplit(const DecisionTree& tree, int root, const std::vector<std::uint64_t>& leafBytes,
                  std::uint64_t budget, std::uint64_t callBytes);

    // The node is written as a call of its helper: a test past the budget.
    bool IsHelper(int node) const { return helper_[static_cast<std::size_t>(node)]; }

private:
    std::vector<bool> helper_;
};

// The conditions the tree tests on some path from root, by condition.
std::vector<bool> TestedConditions(const DecisionTree& tree, int root, int conditions);

} // namespace verilune
