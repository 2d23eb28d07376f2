#include "DecisionTree.h"

namespace verilune {

namespace {

std::uint32_t Hash(int condition, int yes, int no) {
    std::uint64_t hash = static_cast<std::uint32_t>(condition);
    hash = hash * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(yes);
    hash = (hash * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(no)) * 0x9E3779B97F4A7C15ull;
    // The table takes the low bits, which the multiplications leave the least mixed.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The smallest table that holds this many tests at most half full.
std::size_t SlotsFor(std::size_t tests) {
    std::size_t slots = 16;
    while (slots < 2 * tests) {
        slots *= 2;
    }
    return slots;
}

} // namespace

void DecisionTree::Reserve(std::size_t tests) {
    if (2 * tests > tests_.Slots()) {
        tests_.Resize(SlotsFor(tests));
    }
}

int DecisionTree::Intern(int condition, int yes, int no) {
    if (2 * (tests_.Count() + 1) > tests_.Slots()) {
        tests_.Resize(2 * tests_.Slots());
    }
    const auto id = static_cast<std::uint32_t>(nodes_.size());
    const std::uint32_t found =
        tests_.FindOrAdd(Hash(condition, yes, no), id, [&](std::uint32_t other) {
            const Node& node = nodes_[other];
            return node.condition == condition && node.yes == yes && node.no == no;
        });
    if (found == id) {
        nodes_.push_back({condition, yes, no});
    }
    return static_cast<int>(found);
}

int DecisionTree::Leaf(std::uint32_t outcome) {
    if (outcome >= leaves_.size()) {
        leaves_.resize(outcome + std::size_t{1}, -1);
    }
    if (leaves_[outcome] < 0) {
        leaves_[outcome] = static_cast<int>(nodes_.size());
        nodes_.push_back({-1, static_cast<int>(outcome), 0});
    }
    return leaves_[outcome];
}

int DecisionTree::Test(int condition, int yes, int no) {
    return yes == no ? yes : Intern(condition, yes, no);
}

double DecisionTree::ExpectedTests(int node) const {
    // A node is made after its branches, so one pass in order of making sees them first. Each
    // branch of a test takes half of the inputs that reach it.
    std::vector<double> expected(static_cast<std::size_t>(node) + 1, 0.0);
    for (int id = 0; id <= node; ++id) {
        const Node& at = At(id);
        if (at.condition >= 0) {
            expected[id] = 1.0 + (expected[at.yes] + expected[at.no]) / 2.0;
        }
    }
    return expected[node];
}

} // namespace verilune
