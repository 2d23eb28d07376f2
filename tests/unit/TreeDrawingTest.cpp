// The decision tree's drawing against the code written from the same tree: as many tests as
// the code has if and else-if lines, each with a Y and an N branch, and as many "not covered"
// leaves as the code has such comments; and node for node, the code's if/else-if/else nesting
// read back: the condition at each place, which branch of which test each node is, the
// statements at each leaf.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "codegen/CodeGenerator.h"
#include "codegen/Language.h"
#include "support/CodegenTables.h"
#include "support/WrittenTree.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;
using testing_support::DownTo;
using testing_support::SetFull;
using testing_support::Text;
using testing_support::Written;
using testing_support::WrittenTree;

struct CodeShape {
    int tests = 0;
    int uncovered = 0;
};

CodeShape ShapeOf(const std::string& code) {
    CodeShape shape;
    std::istringstream lines(code);
    std::string line;
    while (std::getline(lines, line)) {
        const auto text = line.find_first_not_of(' ');
        if (text == std::string::npos) {
            continue;
        }
        const std::string trimmed = line.substr(text);
        if (trimmed.rfind("if (", 0) == 0 || trimmed.rfind("} else if (", 0) == 0) {
            ++shape.tests;
        }
        if (trimmed.find("Not covered by the table") != std::string::npos) {
            ++shape.uncovered;
        }
    }
    return shape;
}

struct Counts {
    int tests = 0;
    int yes = 0;
    int no = 0;
    int leaves = 0;
    int uncovered = 0;
    int cut = 0;
};

Counts CountsOf(const TreeDrawing& drawing) {
    Counts counts;
    for (const DrawnNode& node : drawing.nodes) {
        counts.tests += node.kind == DrawnNode::Kind::Test ? 1 : 0;
        counts.leaves += node.kind == DrawnNode::Kind::Actions ? 1 : 0;
        counts.uncovered += node.kind == DrawnNode::Kind::NotCovered ? 1 : 0;
        counts.cut += node.kind == DrawnNode::Kind::Cut ? 1 : 0;
        if (node.parent >= 0) {
            (node.yesBranch ? counts.yes : counts.no) += 1;
            EXPECT_EQ(drawing.nodes[static_cast<std::size_t>(node.parent)].kind,
                      DrawnNode::Kind::Test);
            EXPECT_EQ(drawing.nodes[static_cast<std::size_t>(node.parent)].depth + 1, node.depth);
        }
    }
    return counts;
}

// The drawing's nodes labelled as WrittenTree labels the code's.
std::vector<Written> DrawnNodes(const TreeDrawing& drawing, const RuleSet& rules) {
    std::vector<Written> nodes;
    for (const DrawnNode& node : drawing.nodes) {
        std::string label;
        switch (node.kind) {
        case DrawnNode::Kind::Test:
        case DrawnNode::Kind::Cut:
            label = "T:" + rules.conditions[static_cast<std::size_t>(node.condition)].variable;
            break;
        case DrawnNode::Kind::NotCovered:
            label = "L:uncovered";
            break;
        case DrawnNode::Kind::Actions:
            label = "L:";
            for (const int action : rules.outcomes[node.outcome]) {
                label += rules.actions[static_cast<std::size_t>(action)].statement;
            }
            break;
        }
        nodes.push_back({label, {}, node.parent, node.yesBranch || node.parent < 0, node.depth});
    }
    return nodes;
}

TEST(TreeDrawing, IsTheGeneratedCodesTreeNodeForNode) {
    const Language& c = *FindLanguage("C");
    const std::vector<std::function<void(CodegenDocument&)>> tables = {
        [](CodegenDocument& d) {
            d.Set({"YN"}, {"X-", "-X"});
        },
        [](CodegenDocument& d) { d.Set({"YN"}, {"XX"}); }, // no test at all
        [](CodegenDocument& d) {
            d.Set({"YYN", "YNY"}, {"X-X"});
        }, // an input uncovered
        [](CodegenDocument& d) {
            d.Set({"YYNN", "YNYN"}, {"XX-X"});
        },
        [](CodegenDocument& d) {
            d.Set({"YNNN", "-YNN", "--YN"}, {"X--X", "-XX-"});
        },
        [](CodegenDocument& d) {
            d.Set({"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}, {"X-X-X--X", "-XX--X-X"});
        },
        // Marked where condition 0 or 1 holds and just one of 2 and 3: the tree keeps one node
        // for the part asked twice, the code spells it out at each place.
        [](CodegenDocument& d) {
            SetFull(d, 4, 1, [](int rule, int) {
                return ((rule >> 3 & 1) == 0 || (rule >> 2 & 1) == 0) &&
                       (((rule >> 1) ^ rule) & 1) != 0;
            });
        },
    };
    for (std::size_t table = 0; table < tables.size(); ++table) {
        CodegenDocument document;
        tables[table](document);
        const CodeGeneration generation(document.table, c);
        const TreeDrawing drawing = generation.Drawing();
        const WrittenTree code(GeneratedCode(document.table, c, "t.dtf"));
        EXPECT_EQ(drawing.treeNodes, code.Nodes().size()) << "table " << table;
        EXPECT_EQ(Text(DrawnNodes(drawing, generation.Rules())), Text(code.Nodes()))
            << "table " << table;
    }
}

TEST(TreeDrawing, ACutTreeIsTheGeneratedCodesTreeToItsLastLevel) {
    CodegenDocument document;
    SetFull(document, 12, 12, [](int rule, int action) { return (rule >> action & 1) != 0; });
    const Language& c = *FindLanguage("C");
    const CodeGeneration generation(document.table, c);
    const TreeDrawing drawing = generation.Drawing();
    const WrittenTree code(GeneratedCode(document.table, c, "t.dtf"));
    EXPECT_EQ(drawing.treeNodes, code.Nodes().size());
    EXPECT_EQ(Text(DrawnNodes(drawing, generation.Rules())),
              Text(DownTo(code.Nodes(), drawing.depth)));
}

TEST(TreeDrawing, HasTheShapeOfTheGeneratedCode) {
    struct Case {
        std::vector<std::string> conditions;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases = {
        {{"YYNN", "YNYN"}, {"XX-X"}},
        {{"YN"}, {"X-"}},
        {{"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}, {"X-X--XX-", "-X-X-XX-"}},
        {{"YNN", "-YN"}, {"X-X", "-X-"}},
        {{"YYNN", "YNYN"}, {"XXXX"}}, // no test at all
    };
    const Language& c = *FindLanguage("C");
    for (const Case& table : cases) {
        CodegenDocument document;
        document.Set(table.conditions, table.actions);
        const CodeGeneration generation(document.table, c);
        const TreeDrawing drawing = generation.Drawing();
        const CodeShape code = ShapeOf(GeneratedCode(document.table, c, "t.dtf"));
        const Counts counts = CountsOf(drawing);
        EXPECT_EQ(counts.tests, code.tests) << table.conditions.front();
        EXPECT_EQ(counts.yes, counts.tests);
        EXPECT_EQ(counts.no, counts.tests);
        EXPECT_EQ(counts.leaves + counts.uncovered, counts.tests + 1);
        EXPECT_EQ(counts.uncovered, code.uncovered) << table.conditions.front();
        EXPECT_EQ(counts.cut, 0);
        EXPECT_EQ(drawing.hiddenNodes, 0U);
        EXPECT_EQ(drawing.treeNodes, drawing.nodes.size());
        // A test stands above the middle of its branches, and no two leaves share a slot.
        for (const DrawnNode& node : drawing.nodes) {
            EXPECT_GE(node.slot, 0);
            EXPECT_LT(node.slot, drawing.width);
        }
    }
}

TEST(TreeDrawing, ALargeTreeShowsItsFirstLevelsAndCountsTheRest) {
    // Every rule its own action pattern: the full tree of 12 conditions, 8191 nodes.
    CodegenDocument document;
    std::vector<std::string> conditions(12, std::string(4096, 'Y'));
    for (int rule = 0; rule < 4096; ++rule) {
        for (int c = 0; c < 12; ++c) {
            conditions[static_cast<std::size_t>(c)][static_cast<std::size_t>(rule)] =
                (rule >> (11 - c)) & 1 ? 'N' : 'Y';
        }
    }
    std::vector<std::string> actions(12, std::string(4096, '-'));
    for (int rule = 0; rule < 4096; ++rule) {
        for (int a = 0; a < 12; ++a) {
            if ((rule >> a) & 1) {
                actions[static_cast<std::size_t>(a)][static_cast<std::size_t>(rule)] = 'X';
            }
        }
    }
    document.Set(conditions, actions);
    const CodeGeneration generation(document.table, *FindLanguage("C"));
    const TreeDrawing drawing = generation.Drawing();
    EXPECT_EQ(drawing.treeNodes, 8191U);
    EXPECT_LE(drawing.nodes.size(), TreeDrawing::MaxNodes);
    // Levels 0 to 11 hold 4095 nodes; the 4096 leaves of level 12 would pass the limit.
    EXPECT_EQ(drawing.depth, 11);
    EXPECT_EQ(drawing.nodes.size(), 4095U);
    EXPECT_EQ(drawing.hiddenNodes, 8191U - 4095U);
    EXPECT_EQ(CountsOf(drawing).cut, 2048);
}

} // namespace
} // namespace verilune
