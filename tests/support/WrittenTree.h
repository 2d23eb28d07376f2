#pragma once

// The decision tree a generated C function spells out, read back from its if/else-if/else
// nesting, for tests that compare a drawing of the tree with the code written from it.

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CodegenTables.h"

namespace verilune::testing_support {

// A node as "T:variable" for a test, "L:statements" for a leaf, "L:uncovered" for the inputs no
// rule covers, with its parent (-1 for the root) and its branch of it, in written order.
struct Written {
    std::string label;
    std::vector<std::string> statements; // a leaf's, one per line
    int parent;
    bool yes;
    int depth;
};

inline std::string Text(const std::vector<Written>& nodes) {
    std::string text;
    for (const Written& node : nodes) {
        text += node.label + " <- " + std::to_string(node.parent) + (node.yes ? " Y\n" : " N\n");
    }
    return text;
}

// The if/else if/else nesting of the C function, read back from its lines.
class WrittenTree {
public:
    explicit WrittenTree(const std::string& code) {
        std::istringstream in(code);
        std::string line;
        bool inFunction = false;
        while (std::getline(in, line)) {
            const std::size_t start = line.find_first_not_of(' ');
            const std::string trimmed = start == std::string::npos ? "" : line.substr(start);
            // The casts of unused parameters open the body and are no part of the tree.
            if (inFunction && trimmed.rfind("(void)", 0) != 0) {
                lines_.push_back(trimmed);
            }
            inFunction = inFunction || trimmed.rfind("void decide(", 0) == 0;
        }
        Branch(-1, true, 0);
    }
    const std::vector<Written>& Nodes() const { return nodes_; }

private:
    static bool StartsWith(const std::string& text, const std::string& start) {
        return text.rfind(start, 0) == 0;
    }
    static std::string Variable(const std::string& line) {
        const std::size_t open = line.find('(');
        return line.substr(open + 1, line.find(')') - open - 1);
    }
    int Add(std::string label, int parent, bool yes, int depth,
            std::vector<std::string> statements = {}) {
        nodes_.push_back({std::move(label), std::move(statements), parent, yes, depth});
        return static_cast<int>(nodes_.size()) - 1;
    }
    void Expect(const std::string& line) {
        if (lines_.at(at_++) != line) {
            throw std::runtime_error("expected " + line + " at line " + std::to_string(at_));
        }
    }
    void Branch(int parent, bool yes, int depth) {
        if (StartsWith(lines_.at(at_), "if (")) {
            int test = Add("T:" + Variable(lines_[at_++]), parent, yes, depth);
            Branch(test, true, depth + 1);
            // An else-if is the test on the N branch of the one before.
            while (StartsWith(lines_.at(at_), "} else if (")) {
                const int depthOfTest = nodes_[static_cast<std::size_t>(test)].depth + 1;
                test = Add("T:" + Variable(lines_[at_++]), test, false, depthOfTest);
                Branch(test, true, depthOfTest + 1);
            }
            Expect("} else {");
            Branch(test, false, nodes_[static_cast<std::size_t>(test)].depth + 1);
            Expect("}");
            return;
        }
        std::vector<std::string> statements;
        std::string joined;
        while (!StartsWith(lines_.at(at_), "}")) {
            statements.push_back(lines_[at_]);
            joined += lines_[at_++];
        }
        const bool uncovered = joined.find("Not covered") != std::string::npos;
        Add(uncovered ? "L:uncovered" : "L:" + joined, parent, yes, depth,
            uncovered ? std::vector<std::string>{} : statements);
    }

    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    std::vector<Written> nodes_;
};

// The written nodes down to the depth, renumbered as the drawing numbers them.
inline std::vector<Written> DownTo(const std::vector<Written>& nodes, int depth) {
    std::vector<Written> kept;
    std::vector<int> renumbered(nodes.size(), -1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].depth <= depth) {
            renumbered[i] = static_cast<int>(kept.size());
            Written node = nodes[i];
            node.parent = node.parent < 0 ? -1 : renumbered[static_cast<std::size_t>(node.parent)];
            kept.push_back(node);
        }
    }
    return kept;
}

// Every rule of n conditions in a new table's order; action a marked where marks(rule, a).
inline void SetFull(CodegenDocument& document, int conditions, int actions,
                    const std::function<bool(int rule, int action)>& marks) {
    std::vector<std::string> conditionRows(static_cast<std::size_t>(conditions));
    std::vector<std::string> actionRows(static_cast<std::size_t>(actions));
    for (int rule = 0; rule < 1 << conditions; ++rule) {
        for (int c = 0; c < conditions; ++c) {
            conditionRows[static_cast<std::size_t>(c)] +=
                (rule >> (conditions - 1 - c)) & 1 ? 'N' : 'Y';
        }
        for (int a = 0; a < actions; ++a) {
            actionRows[static_cast<std::size_t>(a)] += marks(rule, a) ? 'X' : '-';
        }
    }
    document.Set(conditionRows, actionRows);
}

} // namespace verilune::testing_support
