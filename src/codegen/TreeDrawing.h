#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DecisionTree.h"

namespace verilune {

// The decision tree the code export writes, laid out to be drawn: the shared nodes unfolded as
// the code repeats them, each node at its depth and a horizontal slot (leaves one slot apart,
// a test above the middle of its two branches). A tree of more nodes than the drawing may hold
// is drawn to the deepest level that keeps within it; the tests at that level stand for their
// branches, which are counted as hidden.
struct DrawnNode {
    enum class Kind { Test, Actions, NotCovered, Cut };
    Kind kind = Kind::Test;
    int condition = -1;        // a test or a cut: the condition tested
    std::uint32_t outcome = 0; // a leaf: the index of its action list
    int parent = -1;           // index into the drawing's nodes; -1 for the root
    bool yesBranch = false;    // the edge from the parent: Y (the condition holds) or N
    int depth = 0;
    double slot = 0;
};

struct TreeDrawing {
    static constexpr std::size_t MaxNodes = 5000;

    std::vector<DrawnNode> nodes; // parents before their children
    int depth = 0;                // the deepest level drawn
    double width = 0;             // in slots
    std::uint64_t treeNodes = 0;  // of the whole unfolded tree
    std::uint64_t hiddenNodes = 0;
};

// outcomeIsEmpty tells which outcomes are the list of no action ("not covered").
TreeDrawing DrawTree(const DecisionTree& tree, int root, const std::vector<bool>& outcomeIsEmpty,
                     std::size_t maxNodes = TreeDrawing::MaxNodes);

} // namespace verilune
