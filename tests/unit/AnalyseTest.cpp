// Analyse against the plain reference (every pair of rules, every case), per finding kind and on
// random tables; its verdicts against Check Consistency's and the code export's; Add missing
// rules.

#include <gtest/gtest.h>

#include <random>

#include "codegen/Evaluation.h"
#include "codegen/Language.h"
#include "codegen/RuleSet.h"
#include "oracle/StraightforwardFindings.h"
#include "support/CodegenTables.h"
#include "table/IncompleteRules.h"
#include "table/analysis/Analyse.h"
#include "table/analysis/MissingRules.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;

// "kind: rules" per finding, in the analysis's order; a gap as "gap: YN-".
std::vector<std::string> Described(const Findings& findings) {
    // The line starts from RulesText, which is empty for a gap, so a gap line holds just its
    // cells, one per condition.
    std::vector<std::string> lines;
    for (std::size_t f = 0; f < findings.Count(); ++f) {
        std::string rules = findings.RulesText(f);
        if (findings.Kind(f) == FindingKind::Gap) {
            for (const std::string& cell : findings.Cells(findings.GapCases(f))) {
                rules += cell;
            }
        }
        lines.push_back(std::string(KindName(findings.Kind(f))) + ": " + rules);
    }
    return lines;
}

// One table and the findings expected of it. The text in expected must match Described exactly,
// order included, so a finding too many fails the case as surely as a missing one.
struct KindCase {
    const char* name;
    std::vector<std::string> conditions; // rows, one character per rule ("." empty)
    std::vector<std::string> actions;
    std::vector<std::string> expected;
};

class FindingKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FindingKinds, AreFoundAsTheyAre) {
    CodegenDocument document;
    document.Set(GetParam().conditions, GetParam().actions);
    EXPECT_EQ(Described(Analyse(document.table)), GetParam().expected);
}

// In FullAndMarked the rules read down the columns: YY, YN, NY, NN. Rule 2 has no X, and rules 1
// and 3 share the actions XX and differ in the first condition alone, so they could merge to -N.
// Neighbouring rules print as a range (0-1), others with a comma (1,3). In
// ConflictOfCaseOnlyOneMarkedSet, x against X is a conflict, yet both rules are redundant: the one
// finding compares the texts, the other ignores their case. In RedundantUnderTwoOthers, rule 0
// (-Y) is covered by rules 1 (YY) and 2 (NY) only together.
INSTANTIATE_TEST_SUITE_P(
    Analyse, FindingKinds,
    ::testing::Values(
        KindCase{"FullAndMarked",
                 {"YYNN", "YNYN"},
                 {"XX-X", "-X-X"},
                 {"rule without a mark: 2", "mergeable pair: 1,3"}},
        KindCase{"Conflict",
                 {"YYN", "NNN"},
                 {"X-X", "-X-"},
                 {"conflict: 0-1", "gap: -Y", "mergeable pair: 0,2"}},
        KindCase{"ConflictOfCaseOnlyOneMarkedSet",
                 {"YYN", "YYN"},
                 {"xXX"},
                 {"conflict: 0-1", "gap: YN", "gap: NY", "redundant rule: 0", "redundant rule: 1"}},
        KindCase{"DuplicatesAreHarmlessAndEachRedundant",
                 {"YYN"},
                 {"XXX"},
                 {"overlap with the same actions: 0-1", "redundant rule: 0", "redundant rule: 1",
                  "mergeable pair: 0,2", "mergeable pair: 1-2"}},
        KindCase{"DashOverlapsWithOtherActions",
                 {"YY", "-N"},
                 {"X-", "-X"},
                 {"overlap with different actions: 0-1", "gap: N-"}},
        KindCase{"DashOverlapsWithTheSameActions",
                 {"Y-N", "-YN"},
                 {"XXX"},
                 {"overlap with the same actions: 0-1"}},
        KindCase{
            "GapsAsTheFewestRules", {"YY", "YN"}, {"X-"}, {"gap: N-", "rule without a mark: 1"}},
        KindCase{"RedundantUnderTwoOthers",
                 {"-YN-", "YYYN"},
                 {"XXXX"},
                 {"overlap with the same actions: 0-1", "overlap with the same actions: 0,2",
                  "redundant rule: 0", "redundant rule: 1", "redundant rule: 2",
                  "mergeable pair: 0-1", "mergeable pair: 1-2"}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// Random small tables: "-" cells, duplicated rules, every kind of action text.
void RandomTable(std::mt19937& random, CodegenDocument& document, int conditions) {
    // Takes the engine's numbers directly, since the standard fixes its sequence for a seed but
    // leaves the distributions to each library. The bound must be above 0; results run from 0 to
    // bound - 1.
    const auto below = [&](int bound) {
        return static_cast<int>(random() % static_cast<unsigned>(bound));
    };
    // Up to three conditions get 1 to 6 rules, more conditions 1 to 14, so small tables may be
    // covered in full while large ones keep gaps.
    const int rules = 1 + below(conditions <= 3 ? 6 : 14);
    const int actions = 1 + below(3);
    std::vector<std::string> conditionRows(static_cast<std::size_t>(conditions));
    std::vector<std::string> actionRows(static_cast<std::size_t>(actions));
    // A doubled character is drawn twice as often: Y and N two times in five each, the dash once.
    // The bounds 5 and 7 below are the lengths of these strings without their closing null and
    // must change with them.
    const char conditionCells[] = "YYNN-";
    const char actionCells[] = "XX--x. ";
    for (int rule = 0; rule < rules; ++rule) {
        // About one later rule in five repeats the conditions of an earlier one, as equal rules
        // would seldom come up by chance among many conditions. Rule 0 has nothing to copy from.
        const bool copy = rule > 0 && below(5) == 0;
        const int from = copy ? below(rule) : 0;
        for (auto& row : conditionRows) {
            // Each row holds one character per finished rule at this point, so from, being below
            // rule, is a valid index.
            row += copy ? row[static_cast<std::size_t>(from)] : conditionCells[below(5)];
        }
        // A copied rule takes each action cell from its source only half the time, so duplicates
        // turn up both with the same actions and with others.
        for (auto& row : actionRows) {
            row +=
                copy && below(2) == 0 ? row[static_cast<std::size_t>(from)] : actionCells[below(7)];
        }
    }
    document.Set(conditionRows, actionRows);
    // A text of two characters cannot be written in the row strings, so one table in four gets it
    // set directly, after Set has given the grid its size.
    if (below(4) == 0) {
        document.table.sgrActions.SetCell(below(rules), below(actions), "xX");
    }
}

// Compares one table's findings, brought to the reference's plain form, kind by kind, then holds
// them against the other parts of the program that judge the same table. The checks do not stop at
// the first difference, so a failing table shows every kind that disagrees; where names the table
// in the message.
void ExpectAgrees(const CodegenDocument& document, const std::string& where) {
    const StringGrid& conditions = document.table.sgrConditions;
    const StringGrid& actions = document.table.sgrActions;
    const Findings findings = Analyse(document.table);
    const oracle::PlainFindings expected = oracle::StraightforwardFindings(conditions, actions);
    const oracle::PlainFindings found = oracle::PlainFormOf(findings, conditions, actions);
    EXPECT_EQ(found.pairs, expected.pairs) << where;
    EXPECT_EQ(found.uncovered, expected.uncovered) << where;
    EXPECT_EQ(found.unmarked, expected.unmarked) << where;
    EXPECT_EQ(found.unmarked, IncompleteRules(document.table.sgrActions)) << where;
    EXPECT_EQ(found.redundant, expected.redundant) << where;
    EXPECT_EQ(found.mergeable, expected.mergeable) << where;

    // Check Consistency's verdict is the conflicts', the code export's the ambiguities'.
    EXPECT_EQ(findings.CountOf(FindingKind::Conflict) == 0,
              document.table.FindContradiction().consistent)
        << where;
    const RuleSet rules = ReadRuleSet(document.table, *FindLanguage("C"));
    // Not every conflict is an ambiguity for the export. Conflicting rules count only if their
    // outcomes in the rule set differ, whereas an overlap with different actions counts at once
    // and one with the same actions never does. A single such pair is enough for the export to
    // report an ambiguity.
    bool marksDiffer = false;
    for (const auto& [a, b, kind] : expected.pairs) {
        marksDiffer =
            marksDiffer || (kind == FindingKind::AmbiguousOverlap) ||
            (kind == FindingKind::Conflict && rules.rules[static_cast<std::size_t>(a)].outcome !=
                                                  rules.rules[static_cast<std::size_t>(b)].outcome);
    }
    EXPECT_EQ(Evaluate(rules).ambiguity.has_value(), marksDiffer) << where;
}

TEST(Analyse, AgreesWithThePlainReferenceOnRandomTablesUpToTenConditions) {
    std::mt19937 random(25);
    for (int round = 0; round < 400; ++round) {
        CodegenDocument document;
        // Rounds 0 to 9 take 1 to 10 conditions, and so on in turn, which gives each size 40
        // tables.
        const int conditions = 1 + round % 10;
        RandomTable(random, document, conditions);
        ExpectAgrees(document, "round " + std::to_string(round));
        // The first failing round ends the test; its number is in the message, and the fixed seed
        // lets it be run again.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(Analyse, FindsNothingButMergesInAFreshlyBuiltAndMarkedTable) {
    CodegenDocument document;
    testing_support::RandomTables random(7);
    random.Full(document, 8, 3, 3);
    const Findings findings = Analyse(document.table);
    ExpectAgrees(document, "full table");
    // Overlaps with the same actions and redundant rules get counts of their own below. Mergeable
    // pairs are left unchecked here, since neighbouring rules may happen to have equal actions.
    EXPECT_FALSE(HasFault(findings));
    EXPECT_EQ(findings.CountOf(FindingKind::HarmlessOverlap), 0u);
    EXPECT_EQ(findings.CountOf(FindingKind::Redundant), 0u);
}

TEST(Analyse, RefusesWhatItCannotRead) {
    CodegenDocument document;
    // Q is none of the condition cells Y, N and dash.
    document.Set({"YQ"}, {"X-"});
    EXPECT_THROW(Analyse(document.table), Error);
    document.Set({"YN"}, {"X-"});
    // The action grid now has three columns against two in the condition grid, so its last rule
    // has no conditions.
    document.table.sgrActions.SetColCount(3);
    EXPECT_THROW(Analyse(document.table), Error);
}

// The limit counts ranges, not rules: 0,2,4,5,6,9 makes the four ranges 0, 2, 4-6 and 9. A limit
// of 3 therefore still shows 4-6 whole and puts dots for the 9, while 4 or more cuts nothing. A
// gap names no rules, so its text stays empty without dots at any limit.
TEST(FindingsRulesText, IsCutAfterTheRangesAsked) {
    Findings findings(2);
    findings.Add(FindingKind::Conflict, {0, 2, 4, 5, 6, 9});
    findings.AddGap({0b11, 0b01});
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {4, "0,2,4-6,9"}, {9, "0,2,4-6,9"}, {3, "0,2,4-6,..."}, {1, "0,..."}};
    for (const auto& [most, text] : cases) {
        EXPECT_EQ(findings.RulesText(0, most), text) << most;
        EXPECT_EQ(findings.RulesText(1, most), "") << most;
    }
    EXPECT_EQ(findings.RulesText(0), "0,2,4-6,9");
}

TEST(AddMissingRules, CoversTheGapsAndLeavesEveryOldRuleAsItWas) {
    std::mt19937 random(2025);
    for (int round = 0; round < 60; ++round) {
        CodegenDocument document;
        RandomTable(random, document, 1 + round % 8);
        // Copies taken before the call, as AddMissingRules changes the table in place.
        const StringGrid conditionsBefore = document.table.sgrConditions;
        const StringGrid actionsBefore = document.table.sgrActions;
        const int before = document.Rules();
        const int added = AddMissingRules(document.table);
        // Fatal, because the loops below rely on the old rules keeping columns 0 to before - 1 and
        // the new ones following them.
        ASSERT_EQ(document.Rules(), before + added);
        for (int rule = 0; rule < before; ++rule) {
            for (int row = 0; row < conditionsBefore.RowCount(); ++row) {
                ASSERT_EQ(document.table.sgrConditions.Cell(rule, row),
                          conditionsBefore.Cell(rule, row));
            }
            for (int row = 0; row < actionsBefore.RowCount(); ++row) {
                ASSERT_EQ(document.table.sgrActions.Cell(rule, row), actionsBefore.Cell(rule, row));
            }
        }
        std::vector<int> newRules;
        for (int rule = before; rule < document.Rules(); ++rule) {
            newRules.push_back(rule);
            // One X in the first action row, which every random table has, is enough to make a new
            // rule complete.
            document.table.sgrActions.SetCell(rule, 0, "X");
        }
        // The table must report exactly the added rules, and still do so after their actions were
        // marked. With no gap to fill, both lists are empty.
        EXPECT_EQ(document.table.Reported.Rules(document.table.sgrConditions), newRules);
        const Findings after = Analyse(document.table);
        EXPECT_EQ(after.CountOf(FindingKind::Gap), 0u) << round;
        // Marked, the new rules leave Check Completeness nothing to report when the old ones
        // were complete.
        std::vector<int> incomplete = IncompleteRules(document.table.sgrActions);
        // Old rules may have been without a mark from the start, so only the added ones are
        // required to be absent from the list.
        for (const int rule : incomplete) {
            EXPECT_LT(rule, before) << round;
        }
        // With no gaps left, a second call must add nothing.
        EXPECT_EQ(AddMissingRules(document.table), 0);
    }
}

} // namespace
} // namespace verilune
