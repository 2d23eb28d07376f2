/*
 * Turns a decision tree with shared nodes into a flat list of nodes placed for drawing. DrawTree
 * first counts the unfolded tree without building it, then finds how many whole levels fit the
 * node limit, and lets Unfolder walk down from the root, appending a copy of a node for each path
 * that reaches it within that depth. What lies deeper is reported as a count.
 */
#include "TreeDrawing.h"

#include <algorithm>
#include <limits>

namespace verilune {

namespace {

// The node count of each node's unfolded subtree. A child is made before its parent, so one
// pass upward suffices; counts beyond 2^63 are held there.
std::vector<std::uint64_t> UnfoldedCounts(const DecisionTree& tree) {
    // With both children at the ceiling the sum is 2 * (2^62 - 1) + 1 = 2^63 - 1, so the addition
    // cannot wrap before min cuts it back.
    constexpr std::uint64_t Ceiling = std::numeric_limits<std::uint64_t>::max() / 4;
    std::vector<std::uint64_t> counts(tree.Size(), 1);
    for (std::size_t node = 0; node < tree.Size(); ++node) {
        if (!tree.IsLeaf(static_cast<int>(node))) {
            const DecisionTree::Node& test = tree.At(static_cast<int>(node));
            counts[node] = std::min(Ceiling, 1 + counts[static_cast<std::size_t>(test.yes)] +
                                                 counts[static_cast<std::size_t>(test.no)]);
        }
    }
    return counts;
}

// The deepest level to which the unfolded tree keeps within maxNodes, counted level by level
// without unfolding further than that.
int DrawnDepth(const DecisionTree& tree, int root, std::size_t maxNodes) {
    std::vector<int> level{root};
    std::size_t drawn = 1;
    int depth = 0;
    while (true) {
        std::vector<int> next;
        for (const int node : level) {
            if (!tree.IsLeaf(node)) {
                next.push_back(tree.At(node).yes);
                next.push_back(tree.At(node).no);
            }
        }
        // A level is taken whole or not at all: a full tree of 7 nodes with maxNodes 5 draws 1,
        // then 3, and would then need 7, so depth 1 is returned. The root is counted even when
        // maxNodes is 0.
        if (next.empty() || drawn + next.size() > maxNodes) {
            return depth;
        }
        drawn += next.size();
        level = std::move(next);
        ++depth;
    }
}

class Unfolder {
public:
    Unfolder(const DecisionTree& tree, const std::vector<bool>& outcomeIsEmpty, int maxDepth,
             TreeDrawing& drawing)
        : tree_(tree), outcomeIsEmpty_(outcomeIsEmpty), maxDepth_(maxDepth), drawing_(drawing) {}

    // Adds the node and its branches; returns its slot.
    double Add(int node, int parent, bool yesBranch, int depth) {
        const std::size_t index = drawing_.nodes.size();
        DrawnNode drawn;
        drawn.parent = parent;
        drawn.yesBranch = yesBranch;
        drawn.depth = depth;
        const DecisionTree::Node& source = tree_.At(node);
        if (tree_.IsLeaf(node)) {
            drawn.outcome = static_cast<std::uint32_t>(source.yes);
            const bool empty =
                drawn.outcome < outcomeIsEmpty_.size() && outcomeIsEmpty_[drawn.outcome];
            drawn.kind = empty ? DrawnNode::Kind::NotCovered : DrawnNode::Kind::Actions;
        } else {
            drawn.condition = source.condition;
            drawn.kind = depth < maxDepth_ ? DrawnNode::Kind::Test : DrawnNode::Kind::Cut;
        }
        // Appended before the recursion so that parents precede their children. The recursive
        // calls may reallocate the vector, so the slot is set afterwards through index, not
        // through a reference kept across them.
        drawing_.nodes.push_back(drawn);
        drawing_.depth = std::max(drawing_.depth, depth);
        // Leaves and cuts take the next free slot from left to right: a yes leaf at 0 beside a no
        // test over leaves at 1 and 2, itself at 1.5, puts their parent at 0.75.
        double slot = 0;
        if (drawn.kind == DrawnNode::Kind::Test) {
            const auto self = static_cast<int>(index);
            const double yes = Add(source.yes, self, true, depth + 1);
            const double no = Add(source.no, self, false, depth + 1);
            slot = (yes + no) / 2;
        } else {
            slot = nextSlot_;
            nextSlot_ += 1;
        }
        drawing_.nodes[index].slot = slot;
        return slot;
    }

    double Slots() const { return nextSlot_; }

private:
    const DecisionTree& tree_;
    const std::vector<bool>& outcomeIsEmpty_;
    int maxDepth_;
    TreeDrawing& drawing_;
    double nextSlot_ = 0;
};

} // namespace

TreeDrawing DrawTree(const DecisionTree& tree, int root, const std::vector<bool>& outcomeIsEmpty,
                     std::size_t maxNodes) {
    TreeDrawing drawing;
    if (root < 0) {
        return drawing;
    }
    drawing.treeNodes = UnfoldedCounts(tree)[static_cast<std::size_t>(root)];
    Unfolder unfolder(tree, outcomeIsEmpty, DrawnDepth(tree, root, maxNodes), drawing);
    unfolder.Add(root, -1, false, 0);
    drawing.width = unfolder.Slots();
    // Needs the nodes Add has appended. Where treeNodes was held at the ceiling, this is a lower
    // bound.
    drawing.hiddenNodes = drawing.treeNodes - drawing.nodes.size();
    return drawing;
}

} // namespace verilune
