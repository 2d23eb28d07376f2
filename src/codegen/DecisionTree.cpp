#include "DecisionTree.h"

namespace verilune {

namespace {

std::size_t Hash(int condition, int yes, int no) {
    std::uint64_t hash = static_cast<std::uint32_t>(condition);
    hash = hash * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(yes);
    hash = (hash * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(no)) * 0x9E3779B97F4A7C15ull;
    // The table takes the low bits, which the multiplications leave the least mixed.
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// The high half of a slot: the part of the hash that the slot's place does not tell.
std::uint64_t Tag(std::size_t hash) {
    return static_cast<std::uint64_t>(hash >> 32) << 32;
}

} // namespace

void DecisionTree::Reserve(std::size_t tests) {
    if (2 * tests > slots_.size()) {
        std::size_t slots = 16;
        while (slots < 2 * tests) {
            slots *= 2;
        }
        Rehash(slots);
    }
}

void DecisionTree::Rehash(std::size_t slots) {
    slots_.assign(slots, Empty);
    const std::size_t mask = slots - 1;
    for (std::size_t id = 0; id < nodes_.size(); ++id) {
        const Node& node = nodes_[id];
        if (node.condition < 0) {
            continue;
        }
        const std::size_t hash = Hash(node.condition, node.yes, node.no);
        std::size_t slot = hash & mask;
        while (slots_[slot] != Empty) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = Tag(hash) | id;
    }
}

int DecisionTree::Intern(int condition, int yes, int no) {
    if (2 * (tests_ + 1) > slots_.size()) {
        Rehash(slots_.empty() ? 16 : 2 * slots_.size());
    }
    const std::size_t mask = slots_.size() - 1;
    const std::size_t hash = Hash(condition, yes, no);
    const std::uint64_t tag = Tag(hash);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = slots_[slot];
        if (entry == Empty) {
            const int id = static_cast<int>(nodes_.size());
            slots_[slot] = tag | static_cast<std::uint32_t>(id);
            nodes_.push_back({condition, yes, no});
            ++tests_;
            return id;
        }
        if ((entry & ~std::uint64_t{0xFFFFFFFFu}) != tag) {
            continue;
        }
        const auto id = static_cast<int>(entry & 0xFFFFFFFFu);
        const Node& node = nodes_[static_cast<std::size_t>(id)];
        if (node.condition == condition && node.yes == yes && node.no == no) {
            return id;
        }
    }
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
