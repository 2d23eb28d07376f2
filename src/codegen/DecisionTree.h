#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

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
    void Reserve(std::size_t tests) { ids_.reserve(tests); }
    // The test of a condition, or the branch itself when both branches are the same.
    int Test(int condition, int yes, int no);

    const Node& At(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
    bool IsLeaf(int node) const { return At(node).condition < 0; }
    std::size_t Size() const { return nodes_.size(); }

    // The mean number of tests a call makes from this node, all inputs equally likely.
    double ExpectedTests(int node) const;

private:
    struct Key {
        int condition;
        int yes;
        int no;
        bool operator==(const Key& other) const {
            return condition == other.condition && yes == other.yes && no == other.no;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    int Intern(const Key& key);

    std::vector<Node> nodes_;
    std::unordered_map<Key, int, KeyHash> ids_;
    // The leaves by outcome, -1 where none is made yet: a tree over a million inputs asks for a
    // leaf per input, and a look-up here costs no hashing.
    std::vector<int> leaves_;
};

} // namespace verilune
