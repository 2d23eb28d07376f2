#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "units/HashedIds.h"
#include "units/HugePageAllocator.h"

namespace verilune {

// A decision tree whose tests are the conditions, kept as a graph of shared nodes: equal
// subtrees are one node, and a test whose two branches are equal is never made, so no generated
// test has two sides that do the same.
class DecisionTree {
public:
    struct Node {
        int condition; // tested condition, -1 for a leaf
        int yes;       // a test: the branch where the condition holds; a leaf: its outcome
        int no;
    };

    int Leaf(std::uint32_t outcome);
    // Room for this many tests without rehashing.
    void Reserve(std::size_t tests);
    // The test of a condition, or the branch itself when both branches are the same.
    int Test(int condition, int yes, int no);

    const Node& At(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
    bool IsLeaf(int node) const { return At(node).condition < 0; }
    std::size_t Size() const { return nodes_.size(); }

    // The mean number of tests a call makes from this node, all inputs equally likely.
    double ExpectedTests(int node) const;

private:
    int Intern(int condition, int yes, int no);

    // Millions of nodes for a large table: memory that comes in huge pages where the system
    // offers them costs far fewer page faults.
    LargeVector<Node> nodes_;
    // The tests by (condition, yes, no), at most half full. The greedy tree of a full table of 20
    // conditions asks a few million times, and a node-based map spends most of its time
    // allocating.
    HashedIds tests_;
    // The leaves by outcome, -1 where none is made yet: a tree over a million inputs asks for a
    // leaf per input, and a look-up here costs no hashing.
    std::vector<int> leaves_;
};

} // namespace verilune
