// Minimize: the result does on every case what the table did, with rules that exclude each
// other, never more of them than Reduce all leaves, and provably the fewest on small tables
// (against an exhaustive search).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "TableDocument.h"
#include "table/ReduceAll.h"
#include "table/minimize/Minimize.h"
#include "units/UnitStringGridFunctions.h"

namespace verilune {
namespace {

using testing_support::ExpectRefused;
using testing_support::GridOf;
using testing_support::Rows;
using testing_support::RowsOf;
using testing_support::SetRows;
using testing_support::TableDocument;

// A rule read from its cells: the cases it applies to are those with `value` in the bits of
// `care`; a case's bit n - 1 - r is 1 when it answers condition r with N.
struct Rule {
    std::uint32_t care = 0;
    std::uint32_t value = 0;
    bool Applies(std::uint32_t caseNumber) const { return (caseNumber & care) == value; }
};

std::vector<Rule> RulesOf(const StringGrid& conditions) {
    const int n = conditions.RowCount();
    std::vector<Rule> rules;
    for (int col = 0; col < conditions.ColCount(); ++col) {
        Rule rule;
        for (int row = 0; row < n; ++row) {
            const std::string cell = conditions.Cell(col, row);
            const std::uint32_t bit = 1u << (n - 1 - row);
            EXPECT_TRUE(cell == "Y" || cell == "N" || cell == "-") << "[" << cell << "]";
            rule.care |= cell == "-" ? 0 : bit;
            rule.value |= cell == "N" ? bit : 0;
        }
        rules.push_back(rule);
    }
    return rules;
}

// A rule's action cells as the code export reads them: "x", "X" and "xX" one mark, "-" and
// blanks one absence of it, any other text itself.
std::string ActionsOf(const StringGrid& actions, int rule) {
    std::string text;
    for (int row = 0; row < actions.RowCount(); ++row) {
        const std::string cell = actions.Cell(rule, row);
        const bool mark = cell == "x" || cell == "X" || cell == "xX";
        const bool none = cell == "-" || cell.find_first_not_of(" \t") == std::string::npos;
        text += (mark ? "X" : none ? " " : cell) + "|";
    }
    return text;
}

// The actions every case takes, "" where no rule applies; expects at most one rule per case
// when `exclusive`.
std::vector<std::string> ActionsPerCase(const StringGrid& conditions, const StringGrid& actions,
                                        bool exclusive) {
    const std::vector<Rule> rules = RulesOf(conditions);
    std::vector<std::string> perCase(std::size_t{1} << conditions.RowCount());
    for (std::uint32_t caseNumber = 0; caseNumber < perCase.size(); ++caseNumber) {
        int applying = 0;
        for (std::size_t rule = 0; rule < rules.size(); ++rule) {
            if (rules[rule].Applies(caseNumber)) {
                perCase[caseNumber] = ActionsOf(actions, static_cast<int>(rule));
                ++applying;
            }
        }
        if (exclusive) {
            EXPECT_LE(applying, 1) << "case " << caseNumber;
        }
    }
    return perCase;
}

// The fewest cubes that partition each action set's cases, by trying every cube that holds the
// lowest case left, remembered per set of cases left: at most five conditions.
int FewestExclusiveRules(const std::vector<std::string>& perCase) {
    std::map<std::string, std::uint32_t> casesOfSet;
    for (std::uint32_t caseNumber = 0; caseNumber < perCase.size(); ++caseNumber) {
        if (!perCase[caseNumber].empty()) {
            casesOfSet[perCase[caseNumber]] |= 1u << caseNumber;
        }
    }
    std::vector<std::uint32_t> cubes; // the cases of every cube, as a bit set
    for (std::uint32_t care = 0; care < perCase.size(); ++care) {
        for (std::uint32_t value = 0; value < perCase.size(); ++value) {
            if ((value & ~care) == 0) {
                std::uint32_t cases = 0;
                for (std::uint32_t caseNumber = 0; caseNumber < perCase.size(); ++caseNumber) {
                    cases |= (caseNumber & care) == value ? 1u << caseNumber : 0;
                }
                cubes.push_back(cases);
            }
        }
    }
    std::unordered_map<std::uint32_t, int> fewest{{0, 0}};
    const auto solve = [&](const auto& self, std::uint32_t left) -> int {
        if (const auto known = fewest.find(left); known != fewest.end()) {
            return known->second;
        }
        const std::uint32_t lowest = left & (~left + 1);
        int best = 1 << 30;
        for (const std::uint32_t cube : cubes) {
            if ((cube & lowest) != 0 && (cube & ~left) == 0) {
                best = std::min(best, 1 + self(self, left & ~cube));
            }
        }
        fewest.emplace(left, best);
        return best;
    };
    int total = 0;
    for (const auto& [set, cases] : casesOfSet) {
        total += solve(solve, cases);
    }
    return total;
}

// A table built for n conditions and one to three actions that hang on a few conditions, with a
// little noise; now and then rules deleted (cases left uncovered) or a Reduce pass or two run.
void FillRandom(TableDocument& document, std::mt19937& random, int conditions) {
    const auto below = [&random](int bound) {
        return static_cast<int>(random() % static_cast<std::uint32_t>(bound));
    };
    std::string conditionText;
    for (int line = 0; line < conditions; ++line) {
        conditionText += "Condition " + std::to_string(line) + "\r\n";
    }
    const int actions = 1 + below(3);
    document.Build(conditionText, actions == 1 ? "A" : actions == 2 ? "A\r\nB" : "A\r\nB\r\nC");
    StringGrid& grid = document.table.sgrActions;
    const std::uint32_t decisive = random() & ((1u << conditions) - 1);
    const std::uint32_t marks = random();
    for (int rule = 0; rule < grid.ColCount(); ++rule) {
        const std::uint32_t key = static_cast<std::uint32_t>(rule) & decisive;
        for (int row = 0; row < actions; ++row) {
            const bool taken =
                ((marks >> ((key * 3 + static_cast<std::uint32_t>(row)) % 32)) & 1) != 0;
            grid.SetCell(rule, row,
                         below(15) == 0 ? (below(3) == 0 ? "x" : "X")
                         : taken        ? "X"
                                        : "-");
        }
    }
    if (below(3) == 0) {
        // Never the last rule: the column left then holds what lay outside the size.
        for (int deletions = below(grid.ColCount()); deletions > 0; --deletions) {
            const int rule = below(grid.ColCount());
            DeleteGridColumn(document.table.sgrActions, rule);
            DeleteGridColumn(document.table.sgrConditions, rule);
        }
    }
    for (int passes = below(3) == 0 ? 1 + below(2) : 0; passes > 0; --passes) {
        document.table.ReduceRules();
    }
    document.table.MarkSaved();
}

void SetMatrices(TableDocument& document, const Rows& conditions, const Rows& actions) {
    SetRows(document.table.sgrConditions, conditions);
    SetRows(document.table.sgrActions, actions);
}

int RulesAfterReduceAll(const TableDocument& document) {
    TableDocument copy;
    copy.table.sgrConditions = document.table.sgrConditions;
    copy.table.sgrActions = document.table.sgrActions;
    return ReduceAll(copy.table).rulesAfter;
}

// Minimizes the table and checks the result against the table as it was; gives the result.
MinimizeResult MinimizeAndCheck(TableDocument& document, const std::string& what,
                                const MinimizeOptions& options = {}) {
    const StringGrid conditions = document.table.sgrConditions;
    const StringGrid actions = document.table.sgrActions;
    const std::string descriptions =
        document.table.mmoConditions2.Text() + "/" + document.table.mmoActions2.Text();
    const MinimizeResult result = Minimize(document.table, options);
    const TfrmDecisionTable& table = document.table;
    EXPECT_EQ(result.rulesBefore, conditions.ColCount()) << what;
    EXPECT_EQ(result.rulesAfter, table.sgrConditions.ColCount()) << what;
    EXPECT_EQ(table.sgrActions.ColCount(), table.sgrConditions.ColCount()) << what;
    EXPECT_EQ(table.sgrConditions.RowCount(), conditions.RowCount()) << what;
    EXPECT_EQ(table.sgrActions.RowCount(), actions.RowCount()) << what;
    EXPECT_EQ(table.Modified(), result.changed) << what;
    EXPECT_EQ(table.mmoConditions2.Text() + "/" + table.mmoActions2.Text(), descriptions) << what;
    EXPECT_EQ(ActionsPerCase(table.sgrConditions, table.sgrActions, true),
              ActionsPerCase(conditions, actions, false))
        << what;
    return result;
}

// Runs check on `tables` random tables of 1 to maxConditions conditions.
template <typename Check>
void ForRandomTables(std::uint32_t seed, int tables, int maxConditions, Check check) {
    std::mt19937 random(seed);
    for (int table = 0; table < tables; ++table) {
        const int conditions = 1 + table % maxConditions;
        TableDocument document;
        FillRandom(document, random, conditions);
        check(document, conditions, "table " + std::to_string(table));
    }
}

TEST(Minimize, RandomTablesDoTheSameWithExclusiveRulesNeverMoreThanReduceAllLeaves) {
    // Up to eight conditions the search must end with a proof. How soon it does is the
    // benchmark's to tell (BM_MinimizeScattered); here the limit stays out of the way, so that a
    // slow machine or a sanitizer build does not turn speed into a failure.
    const MinimizeOptions noLimit{std::chrono::minutes(30)};
    ForRandomTables(2024, 240, 8,
                    [&noLimit](TableDocument& document, int conditions, const std::string& what) {
                        const int reduceAll = RulesAfterReduceAll(document);
                        const MinimizeResult result = MinimizeAndCheck(document, what, noLimit);
                        EXPECT_LE(result.rulesAfter, reduceAll) << what;
                        EXPECT_LE(result.rulesAfter, result.rulesBefore) << what;
                        EXPECT_TRUE(result.proven) << conditions << " conditions, " << what;
                    });
}

TEST(Minimize, SmallTablesGetTheFewestRulesAnExhaustiveSearchFinds) {
    ForRandomTables(99, 300, 5, [](TableDocument& document, int, const std::string& what) {
        const std::vector<std::string> perCase =
            ActionsPerCase(document.table.sgrConditions, document.table.sgrActions, false);
        const MinimizeResult result = MinimizeAndCheck(document, what);
        EXPECT_TRUE(result.proven) << what;
        EXPECT_EQ(result.rulesAfter, FewestExclusiveRules(perCase)) << what;
    });
}

TEST(Minimize, BeyondTheExactSearchTheResultStillAgreesAndBeatsNoReduceAll) {
    std::mt19937 random(5);
    for (const int conditions : {11, 12}) {
        TableDocument document;
        FillRandom(document, random, conditions);
        const int reduceAll = RulesAfterReduceAll(document);
        const MinimizeResult result =
            MinimizeAndCheck(document, std::to_string(conditions) + " conditions");
        EXPECT_LE(result.rulesAfter, reduceAll);
        EXPECT_FALSE(result.proven);
    }
}

TEST(Minimize, WithNoTimeTheResultIsStillRightButUnproven) {
    std::mt19937 random(11);
    TableDocument document;
    FillRandom(document, random, 8);
    // Noise everywhere, so that the search has work left when its time is up.
    for (int rule = 0; rule < 256; rule += 3) {
        document.table.sgrActions.SetCell(rule, 0, rule % 2 == 0 ? "X" : "-");
    }
    const MinimizeResult result =
        MinimizeAndCheck(document, "no time", MinimizeOptions{std::chrono::milliseconds(0)});
    EXPECT_FALSE(result.proven);
    EXPECT_LE(result.rulesAfter, result.rulesBefore);
}

// Tables written as rows of cells ("." for an empty cell), and the matrices Minimize makes of
// them; an empty expectation for a table that must stay as it is.
struct KnownCase {
    const char* name;
    Rows conditions;
    Rows actions;
    Rows expectedConditions;
    Rows expectedActions;
    int fewest;
};

const KnownCase knownCases[] = {
    {"all marked", {"YYNN", "YNYN"}, {"XXXX"}, {"-", "-"}, {"X"}, 1},
    {"hangs on the first condition", {"YYNN", "YNYN"}, {"XX--"}, {"YN", "--"}, {"X-"}, 2},
    {"either but not both", {"YYNN", "YNYN"}, {"X--X"}, {}, {}, 4},
    {"deleted rules stay uncovered", {"YY", "YN"}, {"XX"}, {"Y", "-"}, {"X"}, 1},
    {"x and X are one mark", {"YY", "YN"}, {"xX"}, {"Y", "-"}, {"x"}, 1},
    {"an empty and a blank action cell are alike", {"YN"}, {". "}, {"-"}, {"."}, 1},
    {"a dash and a blank are alike", {"YY", "YN"}, {"XX", "- "}, {"Y", "-"}, {"X", "-"}, 1},
    {"overlapping rules that differ only in x and X",
     {"Y-", "-Y"},
     {"xX"},
     {"-Y", "YN"},
     {"xx"},
     2},
    {"alike rules that overlap", {"YY", "-Y"}, {"XX"}, {"Y", "-"}, {"X"}, 1},
    {"overlapping rules are made exclusive", {"Y-", "-Y"}, {"XX"}, {"-Y", "YN"}, {"XX"}, 2},
    {"reduced in an unlucky order",
     {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"},
     {"XXXXXXX-"},
     {"--YN", "-YNN", "YNNN"},
     {"XXX-"},
     4},
    {"overlapping rules that need more exclusive ones",
     {"Y-", "Y-", "-Y", "-Y"},
     {"XX"},
     {"-YY", "-YY", "Y-N", "YNY"},
     {"XXX"},
     3},
    {"two actions on three conditions",
     {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"},
     {"XX--XX--", "X-X-X-X-"},
     {"----", "YYNN", "YNYN"},
     {"XX--", "X-X-"},
     4},
};

class MinimizeKnown : public testing::TestWithParam<KnownCase> {};

TEST_P(MinimizeKnown, GivesTheFewestRulesInCaseOrder) {
    const KnownCase& known = GetParam();
    TableDocument document;
    SetMatrices(document, known.conditions, known.actions);
    const MinimizeResult result = MinimizeAndCheck(document, known.name);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.rulesAfter, known.fewest);
    if (known.expectedConditions.empty()) {
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(RowsOf(document.table.sgrConditions), known.conditions);
        EXPECT_EQ(RowsOf(document.table.sgrActions), known.actions);
        return;
    }
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(RowsOf(document.table.sgrConditions), known.expectedConditions);
    EXPECT_EQ(RowsOf(document.table.sgrActions), known.expectedActions);
}

INSTANTIATE_TEST_SUITE_P(Tables, MinimizeKnown, testing::ValuesIn(knownCases));

TEST(Minimize, KeepsLongerActionTexts) {
    TableDocument document;
    SetMatrices(document, {"YN"}, {"XX"});
    document.table.sgrActions.SetCell(0, 0, "xX");
    document.table.sgrActions.SetCell(1, 0, "xX");
    MinimizeAndCheck(document, "xX");
    EXPECT_EQ(document.table.sgrActions.ColCount(), 1);
    EXPECT_EQ(document.table.sgrActions.Cell(0, 0), "xX");
}

struct Refusal {
    const char* name;
    Rows conditions;
    Rows actions;
    const char* message;
};

const Refusal refusals[] = {
    {"an empty condition cell",
     {"Y.", "YN"},
     {"XX"},
     "Cannot minimize: rule 1 holds \"\" in condition row 0, where only Y, N or - can stand."},
    {"another character",
     {"YN", "YQ"},
     {"XX"},
     "Cannot minimize: rule 1 holds \"Q\" in condition row 1, where only Y, N or - can stand."},
    {"overlapping rules that disagree",
     {"Y-N", "YYN"},
     {"X-X"},
     "Cannot minimize: rules 0 and 1 apply to the same case but take different actions."},
    {"a narrower action matrix",
     {"YN"},
     {"X"},
     "Cannot minimize: the action matrix and the condition matrix have different numbers of "
     "rules."},
};

class MinimizeRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(MinimizeRefuses, WithAClearMessageAndChangesNothing) {
    const Refusal& refusal = GetParam();
    TableDocument document;
    SetMatrices(document, refusal.conditions, refusal.actions);
    ExpectRefused(
        document, [&document] { Minimize(document.table); }, refusal.message);
}

INSTANTIATE_TEST_SUITE_P(Tables, MinimizeRefuses, testing::ValuesIn(refusals));

TEST(Minimize, RefusesTheEmptyTableOfStartUp) {
    TableDocument document;
    ExpectRefused(
        document, [&document] { Minimize(document.table); },
        "Cannot minimize: rule 0 holds \"\" in condition row 0, where only Y, N or - can stand.");
}

} // namespace
} // namespace verilune
