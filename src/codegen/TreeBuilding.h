#pragma once

#include <cstdint>
#include <vector>

#include "DecisionTree.h"
#include "units/WorkProgress.h"

namespace verilune {

// Decision trees over a table's outcome per input (see Evaluation): input bit n - 1 - c is 0
// where condition c holds.

struct TreeOptions {
    // The exact tree is searched when the table depends on at most this many conditions: its
    // search holds 4 bytes for each of the 3^k sub-tables (172 MB at 16).
    int exactLimit = 16;
    // Below the greedy top of a larger table, sub-tables that depend on at most this many
    // conditions get their exact tree: at 8, a full table of 20 conditions takes 4096 searches of
    // 3^8 sub-tables each, about as much work as its greedy top.
    int subtableLimit = 8;
};

struct ChosenTree {
    DecisionTree tree;
    int root = -1;
    bool exact = false; // the root is a tree with the fewest expected tests there are
    double expectedTests = 0;
    double inOrderExpectedTests = 0; // testing the conditions in table order
};

// The tree with the fewest expected tests per call where exactLimit allows it, else the better of
// a greedy tree and the tree testing the conditions in table order.
ChosenTree BuildDecisionTree(const std::vector<std::uint32_t>& outcomes, int conditions,
                             const TreeOptions& options = {});
// The same, looking at progress's stop between pieces of about a millisecond's work (each greedy
// split, each level of the in-order tree, every 2^16 sub-tables of an exact search): a stop asked
// for raises WorkStopped.
ChosenTree BuildDecisionTree(const std::vector<std::uint32_t>& outcomes, int conditions,
                             const TreeOptions& options, const WorkProgress& progress);

// Tests the conditions in table order, leaving out each test whose branches are equal.
int BuildInOrderTree(DecisionTree& tree, const std::vector<std::uint32_t>& outcomes, int conditions,
                     const WorkProgress& progress);

// The tree with the fewest expected tests, by dynamic programming over the 3^k sub-tables. local
// holds 2^k outcomes, its bit j standing for conditions[j] (0 where it holds); among equally
// good tests the earlier in conditions is taken.
int BuildExactTree(DecisionTree& tree, const std::vector<std::uint32_t>& local,
                   const std::vector<int>& conditions, const WorkProgress& progress);

} // namespace verilune
