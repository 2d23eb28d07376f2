// The trees for tables too large for the exact search: a greedy top that splits on the
// condition which changes the outcome of the most inputs, exact trees for the sub-tables below
// it, and the tree that tests in table order as the floor the result never falls below.
#include "TreeBuilding.h"

#include <array>

#include "Bits.h"

namespace verilune {

namespace {

// A sub-table: the inputs that agree with base outside the open bits.
struct SubTable {
    std::uint32_t base;
    std::uint32_t open;
};

class GreedyBuilder {
public:
    GreedyBuilder(DecisionTree& tree, const std::vector<std::uint32_t>& outcomes, int conditions,
                  const TreeOptions& options)
        : tree_(tree), outcomes_(outcomes), conditions_(conditions), options_(options) {}

    // Tells through exact whether the whole tree came from the exact search.
    int Build(bool& exact) {
        const std::uint32_t all = conditions_ == 0 ? 0 : (~std::uint32_t{0} >> (32 - conditions_));
        return Split({0, all}, options_.exactLimit, &exact);
    }

private:
    using Influences = std::array<std::uint64_t, 32>;

    // For each open bit, the number of input pairs differing in that bit alone whose outcomes
    // differ.
    Influences InfluenceIn(const SubTable& sub) const {
        Influences influence{};
        std::uint32_t subset = 0;
        do {
            const std::uint32_t input = sub.base | subset;
            for (std::uint32_t rest = sub.open & ~subset; rest != 0; rest &= rest - 1) {
                const std::uint32_t bit = rest & (~rest + 1);
                if (outcomes_[input] != outcomes_[input | bit]) {
                    ++influence[static_cast<std::size_t>(BitIndex(bit))];
                }
            }
            subset = (subset - sub.open) & sub.open;
        } while (subset != 0);
        return influence;
    }

    int Split(const SubTable& sub, int exactLimit, bool* exact) {
        const Influences influence = InfluenceIn(sub);
        std::uint32_t relevant = 0;
        int best = -1;
        for (int bit = 31; bit >= 0; --bit) { // high bits are the early conditions
            if (influence[bit] == 0) {
                continue;
            }
            relevant |= std::uint32_t{1} << bit;
            if (best < 0 || influence[bit] > influence[best]) {
                best = bit;
            }
        }
        // A condition that changes nothing here changes nothing in any part of here either.
        const SubTable narrowed{sub.base, relevant};
        if (exact != nullptr) {
            *exact = CountBits(relevant) <= exactLimit;
        }
        if (relevant == 0) {
            return tree_.Leaf(outcomes_[sub.base]);
        }
        if (CountBits(relevant) <= exactLimit) {
            return Exact(narrowed);
        }
        const std::uint32_t bit = std::uint32_t{1} << best;
        const SubTable holds{sub.base, relevant & ~bit};
        const SubTable fails{sub.base | bit, relevant & ~bit};
        const int yes = Split(holds, options_.subtableLimit, nullptr);
        const int no = Split(fails, options_.subtableLimit, nullptr);
        return tree_.Test(ConditionOf(bit), yes, no);
    }

    int Exact(const SubTable& sub) {
        // The open bits, early conditions first, become the local bits 0, 1, ...
        std::vector<std::uint32_t> bits;
        std::vector<int> conditions;
        for (int bit = 31; bit >= 0; --bit) {
            if ((sub.open >> bit) & 1u) {
                bits.push_back(std::uint32_t{1} << bit);
                conditions.push_back(ConditionOf(bits.back()));
            }
        }
        std::vector<std::uint32_t> local(std::size_t{1} << bits.size());
        for (std::size_t index = 0; index < local.size(); ++index) {
            std::uint32_t input = sub.base;
            for (std::size_t j = 0; j < bits.size(); ++j) {
                input |= ((index >> j) & 1u) != 0 ? bits[j] : 0;
            }
            local[index] = outcomes_[input];
        }
        return BuildExactTree(tree_, local, conditions);
    }

    int ConditionOf(std::uint32_t bit) const { return conditions_ - 1 - BitIndex(bit); }

    DecisionTree& tree_;
    const std::vector<std::uint32_t>& outcomes_;
    const int conditions_;
    const TreeOptions& options_;
};

} // namespace

int BuildInOrderTree(DecisionTree& tree, const std::vector<std::uint32_t>& outcomes,
                     int conditions) {
    // Bottom up: the last condition is the lowest bit, so the two halves of each test on it are
    // neighbours, and each level halves the row of subtrees.
    tree.Reserve(tree.Size() + outcomes.size());
    std::vector<int> level(outcomes.size());
    for (std::size_t input = 0; input < outcomes.size(); ++input) {
        level[input] = tree.Leaf(outcomes[input]);
    }
    for (int condition = conditions - 1; condition >= 0; --condition) {
        for (std::size_t i = 0; i < level.size() / 2; ++i) {
            level[i] = tree.Test(condition, level[2 * i], level[2 * i + 1]);
        }
        level.resize(level.size() / 2);
    }
    return level.front();
}

ChosenTree BuildDecisionTree(const std::vector<std::uint32_t>& outcomes, int conditions,
                             const TreeOptions& options) {
    ChosenTree chosen;
    chosen.root = GreedyBuilder(chosen.tree, outcomes, conditions, options).Build(chosen.exact);
    chosen.expectedTests = chosen.tree.ExpectedTests(chosen.root);
    const int inOrder = BuildInOrderTree(chosen.tree, outcomes, conditions);
    chosen.inOrderExpectedTests = chosen.tree.ExpectedTests(inOrder);
    if (chosen.inOrderExpectedTests < chosen.expectedTests) {
        chosen.root = inOrder;
        chosen.expectedTests = chosen.inOrderExpectedTests;
    }
    return chosen;
}

} // namespace verilune
