// The trees for tables too large for the exact search: a greedy top that splits on the
// condition which changes the outcome of the most inputs, exact trees for the sub-tables below
// it, and the tree that tests in table order as the floor the result never falls below.
#include "TreeBuilding.h"

#include <algorithm>
#include <array>

#include "Bits.h"

namespace verilune {

namespace {

// A sub-table: the inputs that agree with base outside the open bits, with their outcomes held
// apart, local bit j standing for the j-th lowest open bit, so that the whole table is its own
// sub-table and every pass over one reads memory in order.
struct SubTable {
    std::uint32_t base;
    std::uint32_t open;
    std::vector<std::uint32_t> outcomes;
};

// The open bits in the order a part's local bits take them: lowest first, or for the exact
// search the early conditions (the high bits) first.
std::vector<std::uint32_t> OrderedBits(std::uint32_t open, bool earlyFirst) {
    std::vector<std::uint32_t> bits;
    for (std::uint32_t rest = open; rest != 0; rest &= rest - 1) {
        bits.push_back(rest & (~rest + 1));
    }
    if (earlyFirst) {
        std::reverse(bits.begin(), bits.end());
    }
    return bits;
}

// The local bit of a sub-table that stands for one of its open bits.
std::uint32_t LocalBit(std::uint32_t open, std::uint32_t bit) {
    return std::uint32_t{1} << CountBits(open & (bit - 1));
}

// The outcomes of the part of the sub-table where the open bits outside keep are 0 but for those
// of set, its local bits standing for keep's bits in the order given. A local input is looked up
// as two halves, each through a table of where its bits lie in the sub-table.
std::vector<std::uint32_t> Gather(const SubTable& sub, std::uint32_t keep, std::uint32_t set,
                                  bool earlyFirst) {
    const std::vector<std::uint32_t> bits = OrderedBits(keep, earlyFirst);
    std::uint32_t offset = 0;
    for (const std::uint32_t bit : OrderedBits(set, false)) {
        offset |= LocalBit(sub.open, bit);
    }
    const std::size_t lowCount = bits.size() / 2;
    const auto spread = [&](std::size_t first, std::size_t count) {
        std::vector<std::uint32_t> table(std::size_t{1} << count, 0);
        for (std::size_t index = 0; index < table.size(); ++index) {
            for (std::size_t j = 0; j < count; ++j) {
                table[index] |= ((index >> j) & 1u) != 0 ? LocalBit(sub.open, bits[first + j]) : 0;
            }
        }
        return table;
    };
    const std::vector<std::uint32_t> low = spread(0, lowCount);
    const std::vector<std::uint32_t> high = spread(lowCount, bits.size() - lowCount);
    std::vector<std::uint32_t> outcomes(std::size_t{1} << bits.size());
    const std::size_t lowMask = low.size() - 1;
    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        outcomes[index] = sub.outcomes[offset | low[index & lowMask] | high[index >> lowCount]];
    }
    return outcomes;
}

SubTable Part(const SubTable& sub, std::uint32_t keep, std::uint32_t set) {
    return SubTable{sub.base | set, keep, Gather(sub, keep, set, false)};
}

class GreedyBuilder {
public:
    GreedyBuilder(DecisionTree& tree, const std::vector<std::uint32_t>& outcomes, int conditions,
                  const TreeOptions& options, const WorkProgress& progress)
        : tree_(tree), outcomes_(outcomes), conditions_(conditions), options_(options),
          progress_(progress) {}

    // Tells through exact whether the whole tree came from the exact search.
    int Build(bool& exact) {
        const std::uint32_t all = conditions_ == 0 ? 0 : (~std::uint32_t{0} >> (32 - conditions_));
        const SubTable whole{0, all, outcomes_};
        return Split(whole, InfluenceIn(whole), options_.exactLimit, &exact);
    }

private:
    using Influences = std::array<std::uint64_t, 32>;

    // For each open bit, the number of input pairs differing in that bit alone whose outcomes
    // differ.
    static Influences InfluenceIn(const SubTable& sub) {
        Influences influence{};
        const std::vector<std::uint32_t>& values = sub.outcomes;
        std::size_t stride = 1;
        for (const std::uint32_t bit : OrderedBits(sub.open, false)) {
            std::uint64_t count = 0;
            for (std::size_t block = 0; block < values.size(); block += 2 * stride) {
                for (std::size_t i = block; i < block + stride; ++i) {
                    count += values[i] != values[i + stride] ? 1 : 0;
                }
            }
            influence[static_cast<std::size_t>(BitIndex(bit))] = count;
            stride *= 2;
        }
        return influence;
    }

    int Split(const SubTable& sub, const Influences& influence, int exactLimit, bool* exact) {
        StopIfAsked(progress_);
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
        if (exact != nullptr) {
            *exact = CountBits(relevant) <= exactLimit;
        }
        if (relevant == 0) {
            return tree_.Leaf(sub.outcomes.front());
        }
        if (CountBits(relevant) <= exactLimit) {
            return Exact(sub, relevant);
        }
        const std::uint32_t bit = std::uint32_t{1} << best;
        const SubTable holds = Part(sub, relevant & ~bit, 0);
        const Influences holdsInfluence = InfluenceIn(holds);
        // Every pair of the sub-table lies in one of the halves, each counted once for each
        // setting of the bits that change nothing here: the other half's counts follow.
        const int unchanging = CountBits(sub.open & ~relevant);
        Influences failsInfluence{};
        for (std::size_t at = 0; at < failsInfluence.size(); ++at) {
            failsInfluence[at] = (influence[at] >> unchanging) - holdsInfluence[at];
        }
        failsInfluence[static_cast<std::size_t>(best)] = 0;
        const int yes = Split(holds, holdsInfluence, options_.subtableLimit, nullptr);
        const int no =
            Split(Part(sub, relevant & ~bit, bit), failsInfluence, options_.subtableLimit, nullptr);
        return tree_.Test(ConditionOf(bit), yes, no);
    }

    int Exact(const SubTable& sub, std::uint32_t relevant) {
        // The relevant bits, early conditions first, are the exact search's local bits 0, 1, ...
        std::vector<int> conditions;
        for (const std::uint32_t bit : OrderedBits(relevant, true)) {
            conditions.push_back(ConditionOf(bit));
        }
        return BuildExactTree(tree_, Gather(sub, relevant, 0, true), conditions, progress_);
    }

    int ConditionOf(std::uint32_t bit) const { return conditions_ - 1 - BitIndex(bit); }

    DecisionTree& tree_;
    const std::vector<std::uint32_t>& outcomes_;
    const int conditions_;
    const TreeOptions& options_;
    const WorkProgress& progress_;
};

} // namespace

int BuildInOrderTree(DecisionTree& tree, const std::vector<std::uint32_t>& outcomes, int conditions,
                     const WorkProgress& progress) {
    // Bottom up: the last condition is the lowest bit, so the two halves of each test on it are
    // neighbours, and each level halves the row of subtrees.
    tree.Reserve(tree.Size() + outcomes.size());
    std::vector<int> level(outcomes.size());
    for (std::size_t input = 0; input < outcomes.size(); ++input) {
        level[input] = tree.Leaf(outcomes[input]);
    }
    for (int condition = conditions - 1; condition >= 0; --condition) {
        StopIfAsked(progress);
        for (std::size_t i = 0; i < level.size() / 2; ++i) {
            level[i] = tree.Test(condition, level[2 * i], level[2 * i + 1]);
        }
        level.resize(level.size() / 2);
    }
    return level.front();
}

ChosenTree BuildDecisionTree(const std::vector<std::uint32_t>& outcomes, int conditions,
                             const TreeOptions& options) {
    return BuildDecisionTree(outcomes, conditions, options, UnwatchedWork());
}

ChosenTree BuildDecisionTree(const std::vector<std::uint32_t>& outcomes, int conditions,
                             const TreeOptions& options, const WorkProgress& progress) {
    ChosenTree chosen;
    chosen.root =
        GreedyBuilder(chosen.tree, outcomes, conditions, options, progress).Build(chosen.exact);
    chosen.expectedTests = chosen.tree.ExpectedTests(chosen.root);
    const int inOrder = BuildInOrderTree(chosen.tree, outcomes, conditions, progress);
    chosen.inOrderExpectedTests = chosen.tree.ExpectedTests(inOrder);
    if (chosen.inOrderExpectedTests < chosen.expectedTests) {
        chosen.root = inOrder;
        chosen.expectedTests = chosen.inOrderExpectedTests;
    }
    return chosen;
}

} // namespace verilune
