#include "DecisionTree.h"

namespace verilune {

std::size_t DecisionTree::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = static_cast<std::uint32_t>(key.condition);
    hash = hash * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(key.yes);
    hash = hash * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(key.no);
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

int DecisionTree::Intern(const Key& key) {
    const auto [found, isNew] = ids_.emplace(key, static_cast<int>(nodes_.size()));
    if (isNew) {
        nodes_.push_back({key.condition, key.yes, key.no});
    }
    return found->second;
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
    return yes == no ? yes : Intern({condition, yes, no});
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
