// The code generator's decision trees and the evaluation they are built from, against the
// table's outcome on every input, and the evaluation's budget.

#include <gtest/gtest.h>

#include <functional>

#include "codegen/CodeGenerator.h"
#include "codegen/Evaluation.h"
#include "codegen/Language.h"
#include "codegen/RuleSet.h"
#include "codegen/TreeBuilding.h"
#include "support/CodegenTables.h"
#include "unit/CodegenSupport.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;
using testing_support::Joined;
using testing_support::LanguageNamed;
using testing_support::RefusalOf;

// Decision trees against the table's outcome on every input.

std::vector<std::uint32_t> OutcomesOf(const CodegenDocument& document) {
    // Every outcome list the tree tests compare against comes from here, so it must not depend on
    // rule order. The ambiguity check does not stop the function.
    const RuleSet rules = ReadRuleSet(document.table, LanguageNamed("C"));
    Evaluation evaluation = Evaluate(rules);
    EXPECT_FALSE(evaluation.ambiguity);
    return evaluation.outcomes;
}

// The fewest expected tests, by plain recursion over sub-tables: open is the set of untested
// conditions (bit mask), base fixes the others.
double Fewest(const std::vector<std::uint32_t>& outcomes, std::uint32_t base, std::uint32_t open) {
    bool uniform = true;
    // Steps through the non-empty subsets of open in falling order: open = 101 gives 101, 100,
    // 001. The empty subset is outcomes[base] itself. base and open must share no bit, or inputs
    // would repeat.
    for (std::uint32_t subset = open; subset != 0; subset = (subset - 1) & open) {
        uniform = uniform && outcomes[base | subset] == outcomes[base];
    }
    if (uniform) {
        return 0;
    }
    double best = 1e9;
    for (std::uint32_t rest = open; rest != 0; rest &= rest - 1) {
        // Isolates the lowest set bit, which the loop's step then clears: rest = 110 gives bit =
        // 010, then rest = 100.
        const std::uint32_t bit = rest & (~rest + 1);
        // The test costs 1, and each answer covers half of the inputs. With two conditions and an
        // outcome of 1 at input 0 alone, one answer settles it and the other needs one more test:
        // 1 + (1 + 0) / 2 = 1.5.
        const double tests =
            1 +
            (Fewest(outcomes, base, open & ~bit) + Fewest(outcomes, base | bit, open & ~bit)) / 2;
        best = tests < best ? tests : best;
    }
    return best;
}

// The ASSERT leaves only this function at the first wrong input, so the calling test still goes on
// with its own checks.
void ExpectTreeAgrees(const ChosenTree& chosen, const std::vector<std::uint32_t>& outcomes,
                      int conditions) {
    for (std::uint32_t input = 0; input < outcomes.size(); ++input) {
        ASSERT_EQ(testing_support::Decide(chosen.tree, chosen.root, input, conditions),
                  outcomes[input])
            << "input " << input;
    }
    EXPECT_LE(chosen.expectedTests, chosen.inOrderExpectedTests);
    // The reported cost is computed again from the tree, so a right number returned with another
    // tree is caught.
    EXPECT_DOUBLE_EQ(chosen.expectedTests, chosen.tree.ExpectedTests(chosen.root));
}

TEST(DecisionTrees, TheExactTreeHasTheFewestExpectedTests) {
    testing_support::RandomTables random(7);
    for (int round = 0; round < 60; ++round) {
        // At most 5 conditions, few enough for the exhaustive recursion in Fewest. The size also
        // fixes the kind of table: full ones have 0 or 3 conditions, reduced ones 1 or 4,
        // overlapping ones 2 or 5.
        const int conditions = round % 6;
        CodegenDocument document;
        if (round % 3 == 0) {
            random.Full(document, conditions, 3, 1 + round % 4);
        } else if (round % 3 == 1) {
            random.Reduced(document, conditions, 3, 1 + round % 5);
        } else {
            random.Overlapping(document, conditions, 3, 3 + round % 9);
        }
        const std::vector<std::uint32_t> outcomes = OutcomesOf(document);
        const ChosenTree chosen = BuildDecisionTree(outcomes, conditions);
        EXPECT_TRUE(chosen.exact);
        ExpectTreeAgrees(chosen, outcomes, conditions);
        const std::uint32_t all = (std::uint32_t{1} << conditions) - 1;
        EXPECT_DOUBLE_EQ(chosen.expectedTests, Fewest(outcomes, 0, all)) << "round " << round;
    }
}

TEST(DecisionTrees, KnownFunctions) {
    struct Known {
        int conditions;
        std::function<std::uint32_t(std::uint32_t)> outcome;
        double expected;
    };
    // The expected values follow from how often each further test is reached. For x == 0 over
    // three bits, half of the inputs reach the second test and a quarter the third: 1 + 1/2 + 1/4
    // = 1.75. Parity stays open until the last bit is known, so it costs all 4.
    const std::vector<Known> known = {
        {3, [](std::uint32_t) { return 1u; }, 0.0},
        {4, [](std::uint32_t x) { return (x >> 1) & 1u; }, 1.0}, // one condition
        {4, [](std::uint32_t x) { return (x ^ (x >> 1) ^ (x >> 2) ^ (x >> 3)) & 1u; }, 4.0},
        {3, [](std::uint32_t x) { return x == 0 ? 1u : 0u; }, 1.75},               // all must hold
        {5, [](std::uint32_t x) { return (x & 0x10) != 0 ? 0u : (x & 1u); }, 1.5}, // first, last
    };
    for (const Known& function : known) {
        std::vector<std::uint32_t> outcomes(std::size_t{1} << function.conditions);
        for (std::uint32_t input = 0; input < outcomes.size(); ++input) {
            outcomes[input] = function.outcome(input);
        }
        const ChosenTree chosen = BuildDecisionTree(outcomes, function.conditions);
        ExpectTreeAgrees(chosen, outcomes, function.conditions);
        EXPECT_DOUBLE_EQ(chosen.expectedTests, function.expected);
    }
}

TEST(DecisionTrees, GreedyTreesAgreeAndNeverLoseToTableOrder) {
    testing_support::RandomTables random(11);
    const TreeOptions greedy{4, 3}; // forces the greedy top on small tables
    for (int round = 0; round < 24; ++round) {
        const int conditions = 6 + round % 7;
        CodegenDocument document;
        if (round % 2 == 0) {
            random.Reduced(document, conditions, 4, 2 + round % 7);
        } else {
            random.Full(document, conditions, 2, 2 + round % 3);
        }
        const std::vector<std::uint32_t> outcomes = OutcomesOf(document);
        const ChosenTree chosen = BuildDecisionTree(outcomes, conditions, greedy);
        ExpectTreeAgrees(chosen, outcomes, conditions);
        // The default options' tree must not cost more than the greedy one; the small margin
        // absorbs rounding. That the greedy tree does not lose to table order is checked in
        // ExpectTreeAgrees.
        EXPECT_GE(chosen.expectedTests + 1e-12,
                  BuildDecisionTree(outcomes, conditions).expectedTests);
    }
}

TEST(DecisionTrees, NoTestHasTwoEqualSides) {
    // Condition 1 changes nothing: the tree never tests it.
    std::vector<std::uint32_t> outcomes(8);
    for (std::uint32_t input = 0; input < 8; ++input) {
        // The outcome is bit 2 against bit 0. Bit 1 is the middle one of three, so it is condition
        // 1 whichever end the conditions are counted from.
        outcomes[input] = ((input >> 2) ^ input) & 1u;
    }
    for (const TreeOptions& options : {TreeOptions{}, TreeOptions{0, 0}}) {
        const ChosenTree chosen = BuildDecisionTree(outcomes, 3, options);
        for (std::size_t node = 0; node < chosen.tree.Size(); ++node) {
            const DecisionTree::Node& at = chosen.tree.At(static_cast<int>(node));
            EXPECT_NE(at.condition, 1);
            if (at.condition >= 0) {
                EXPECT_NE(at.yes, at.no);
            }
        }
        EXPECT_DOUBLE_EQ(chosen.expectedTests, 2.0);
    }
}

TEST(Evaluation, MatchesTheReferenceOnRandomTables) {
    testing_support::RandomTables random(3);
    for (int round = 0; round < 40; ++round) {
        CodegenDocument document;
        const int conditions = 1 + round % 8;
        random.Overlapping(document, conditions, 3, 4 + round % 12);
        const RuleSet rules = ReadRuleSet(document.table, LanguageNamed("C"));
        const Evaluation evaluation = Evaluate(rules);
        const std::vector<std::string> expected = testing_support::ReferenceActions(document);
        ASSERT_EQ(evaluation.outcomes.size(), expected.size());
        for (std::size_t input = 0; input < expected.size(); ++input) {
            std::string actions;
            // An outcome is an index into the rule set's lists of actions. Each number is written
            // after a space, as in the reference; no action gives an empty text.
            for (const int action : rules.outcomes[evaluation.outcomes[input]]) {
                actions += " " + std::to_string(action);
            }
            EXPECT_EQ(actions, expected[input]) << "round " << round << " input " << input;
        }
    }
}

// 2^17 rules over 20 conditions, each with 8 cells and 12 "-", all marking the same action. With
// distinct cells they match 2^29 inputs in all, past the budget; repeated, they cost nothing.
void SetWideRules(CodegenDocument& document, bool distinct) {
    const int rules = 1 << 17;
    std::vector<std::uint32_t> cares;
    // Collects the 512 smallest masks with 8 bits set. The lowest 13 bits alone allow 1287 of
    // them, so the masks stay well inside the 20 rows.
    for (std::uint32_t mask = 0; cares.size() < 512; ++mask) {
        if (__builtin_popcount(mask) == 8) {
            cares.push_back(mask);
        }
    }
    std::vector<std::string> variables;
    for (int i = 0; i < 20; ++i) {
        variables.push_back("c" + std::to_string(i));
    }
    document.Set({"YN"}, {"XX"});
    document.table.mmoConditions2.SetText(Joined(variables));
    document.frmConditions.mmoCondVars.SetText(Joined(variables));
    StringGrid& conditions = document.table.sgrConditions;
    conditions.SetSize(rules, 20);
    document.table.sgrActions.SetSize(rules, 1);
    for (int rule = 0; rule < rules; ++rule) {
        // The low 8 bits of the pattern choose Y or N, the bits above choose which rows have
        // cells: 512 masks times 256 value sets make the 2^17 rules. Pattern 5 takes the first
        // mask, rows 0 to 7, with N in rows 0 and 2 and Y in the other six.
        const int pattern = distinct ? rule : 0;
        const std::uint32_t care = cares[static_cast<std::size_t>(pattern >> 8)];
        int nextValueBit = 0;
        for (int row = 0; row < 20; ++row) {
            const char* cell = "-";
            if ((care >> row) & 1u) {
                cell = ((pattern >> nextValueBit++) & 1) != 0 ? "N" : "Y";
            }
            conditions.SetCell(rule, row, cell);
        }
        document.table.sgrActions.SetCell(rule, 0, "X");
    }
}

TEST(Evaluation, RefusesRulesThatOverlapPastItsBudget) {
    CodegenDocument document;
    SetWideRules(document, true);
    EXPECT_EQ(RefusalOf(document, "C"),
              "The rules of this table overlap too much to generate code from.");
    // Each cell is written again, so the document can be reused. The number of rules is the same
    // as before; only their overlap as distinct columns is gone.
    SetWideRules(document, false);
    EXPECT_EQ(Evaluate(ReadRuleSet(document.table, LanguageNamed("C"))).outcomes.size(),
              std::size_t{1} << 20);
}

} // namespace
} // namespace verilune
