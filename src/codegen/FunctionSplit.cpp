#include "FunctionSplit.h"

namespace verilune {

FunctionSplit::FunctionSplit(const DecisionTree& tree, int root,
                             const std::vector<std::uint64_t>& leafBytes, std::uint64_t budget,
                             std::uint64_t callBytes)
    : helper_(static_cast<std::size_t>(root) + 1) {
    // A node is made after its branches, so one pass in order of making sees them first. The
    // estimates stay below 2 * budget + TestBytes, since a larger branch counts as a call.
    std::vector<std::uint64_t> bytes(helper_.size());
    const auto asBranch = [&](int node) {
        return helper_[static_cast<std::size_t>(node)] ? callBytes
                                                       : bytes[static_cast<std::size_t>(node)];
    };
    for (std::size_t id = 0; id < bytes.size(); ++id) {
        const DecisionTree::Node& node = tree.At(static_cast<int>(id));
        if (node.condition < 0) {
            bytes[id] = leafBytes[static_cast<std::size_t>(node.yes)];
            continue;
        }
        bytes[id] = TestBytes + asBranch(node.yes) + asBranch(node.no);
        helper_[id] = bytes[id] > budget;
    }
}

std::vector<bool> TestedConditions(const DecisionTree& tree, int root, int conditions) {
    std::vector<bool> tested(static_cast<std::size_t>(conditions));
    std::vector<bool> reached(static_cast<std::size_t>(root) + 1);
    reached[static_cast<std::size_t>(root)] = true;
    // Branches are made before the tests above them: walking down the ids meets a node only
    // after every test that leads to it.
    for (int id = root; id >= 0; --id) {
        const DecisionTree::Node& node = tree.At(id);
        if (!reached[static_cast<std::size_t>(id)] || node.condition < 0) {
            continue;
        }
        tested[static_cast<std::size_t>(node.condition)] = true;
        reached[static_cast<std::size_t>(node.yes)] = true;
        reached[static_cast<std::size_t>(node.no)] = true;
    }
    return tested;
}

} // namespace verilune
