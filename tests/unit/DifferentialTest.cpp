// The fast analysis and column operations against the plain ones, on many random tables: the
// grids (inside and outside their size), the messages and Modified must come out identical.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "SameGrid.h"
#include "oracle/StraightforwardAnalysis.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/reduction/ConditionCoder.h"
#include "table/reduction/RuleIndex.h"
#include "units/UnitStringGridFunctions.h"

namespace verilune {
namespace {

using testing_support::ExpectSameGrid;

class RandomTable {
public:
    explicit RandomTable(std::uint32_t seed) : random_(seed) {}

    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }
    bool OneIn(int chances) { return Below(chances) == 0; }
    template <std::size_t N> const char* Pick(const char* const (&texts)[N]) {
        return texts[Below(static_cast<int>(N))];
    }

    // A table as built from n conditions, or columns of random condition texts; actions mostly
    // alike so that rules merge; duplicates, empty cells, values kept outside the size, now and
    // then a longer text or an action matrix of another width.
    void Fill(TfrmDecisionTable& table) {
        const int conditions = Below(9);
        const bool built = conditions <= 6 && !OneIn(3);
        const int rules = built ? 1 << conditions : 1 + Below(40);
        const int actions = 1 + Below(4);
        StringGrid& cond = table.sgrConditions;
        StringGrid& act = table.sgrActions;
        cond.SetSize(rules, conditions);
        act.SetSize(OneIn(8) ? std::max(1, rules + Below(5) - 2) : rules, actions);

        static const char* const conditionTexts[] = {"Y", "N", "Y", "N", "-", "", " ", "Q"};
        static const char* const actionTexts[] = {"X", "x", "-", "", " "};
        std::vector<std::string> usual(static_cast<std::size_t>(actions));
        for (std::string& text : usual) {
            text = Pick(actionTexts);
        }
        const int width = std::max(cond.ColCount(), act.ColCount()) + 3;
        for (int col = 0; col < width; ++col) {
            for (int row = 0; row < cond.RowCount() + 2; ++row) {
                const bool inside = col < rules && row < conditions;
                const bool bit = inside && ((col >> (conditions - 1 - row)) & 1) != 0;
                cond.SetCell(col, row, inside && built ? (bit ? "N" : "Y") : Pick(conditionTexts));
            }
            for (int row = 0; row < act.RowCount() + 2; ++row) {
                act.SetCell(col, row,
                            OneIn(4) ? Pick(actionTexts)
                                     : usual[static_cast<std::size_t>(row % actions)]);
            }
        }
        for (int copies = Below(4); copies > 0; --copies) {
            const int from = Below(rules);
            const int to = Below(rules);
            CopyGridColumn(cond, from, to);
            CopyGridColumn(act, from, to);
        }
        if (OneIn(12)) {
            StringGrid& grid = OneIn(2) ? cond : act;
            grid.SetCell(Below(grid.ColCount()), Below(grid.RowCount()), OneIn(2) ? "xX" : "ab");
        }
        if (OneIn(6)) {
            // Cells never stored: the rows or columns beyond what was written.
            cond.SetRowCount(cond.RowCount() + 3);
            act.SetColCount(act.ColCount() + 4);
        }
    }

    // A built table of 7 to 10 conditions whose actions hang on a few random conditions, with a
    // little noise: its partners lie far apart, where the reduction has to ask its index rather
    // than look next door, and merges run in long chains.
    void FillLarge(TfrmDecisionTable& table) {
        const int conditions = 7 + Below(4);
        const int rules = 1 << conditions;
        const int actions = 1 + Below(3);
        StringGrid& cond = table.sgrConditions;
        StringGrid& act = table.sgrActions;
        cond.SetSize(rules, conditions);
        act.SetSize(rules, actions);
        std::vector<int> decisive(static_cast<std::size_t>(actions));
        for (int& bits : decisive) {
            bits = static_cast<int>(random_() % static_cast<std::uint32_t>(rules));
        }
        for (int col = 0; col < rules; ++col) {
            for (int row = 0; row < conditions; ++row) {
                const bool bit = ((col >> (conditions - 1 - row)) & 1) != 0;
                cond.SetCell(col, row, OneIn(200) ? "-" : (bit ? "N" : "Y"));
            }
            for (int row = 0; row < actions; ++row) {
                const int bits = col & decisive[static_cast<std::size_t>(row)];
                const bool taken = (__builtin_popcount(static_cast<unsigned>(bits)) & 1) != 0;
                act.SetCell(col, row, OneIn(100) ? "x" : (taken ? "X" : ""));
            }
        }
        for (int copies = Below(6); copies > 0; --copies) {
            const int from = Below(rules);
            const int to = Below(rules);
            CopyGridColumn(cond, from, to);
            CopyGridColumn(act, from, to);
        }
    }

    // The same with an action matrix of another width: narrower, as when a table is built from
    // the pages over the marks of a smaller one, its columns past the size still holding marks;
    // or wider, the columns past the rules marked too.
    void FillLargeOfAnotherWidth(TfrmDecisionTable& table) {
        FillLarge(table);
        StringGrid& act = table.sgrActions;
        const int rules = act.ColCount();
        if (OneIn(2)) {
            act.SetColCount(1 + Below(12));
            return;
        }
        act.SetColCount(rules + 1 + Below(40));
        for (int col = rules; col < act.ColCount() + 2; ++col) {
            for (int row = 0; row < act.RowCount(); ++row) {
                act.SetCell(col, row, OneIn(2) ? "X" : "");
            }
        }
    }

    // Thousands of rules drawn from a few columns over one to three conditions, in runs or
    // scattered: long lists of alike rules, into which merged rules go anywhere in the order.
    void FillManyAlike(TfrmDecisionTable& table) {
        static const char* const texts[] = {"Y", "N", "-"};
        const int conditions = 1 + Below(3);
        const int rules = 1500 + Below(1500);
        StringGrid& cond = table.sgrConditions;
        StringGrid& act = table.sgrActions;
        cond.SetSize(rules, conditions);
        act.SetSize(rules, 1);
        const int kinds = 2 + Below(6);
        const int run = OneIn(2) ? 1 : 1 + Below(300);
        int kind = 0;
        for (int col = 0; col < rules; ++col) {
            if (col % run == 0) {
                kind = Below(kinds);
            }
            for (int row = 0; row < conditions; ++row) {
                cond.SetCell(col, row, texts[(kind >> row) % 3]);
            }
            act.SetCell(col, 0, kind % 4 == 3 ? "" : "X");
        }
    }

private:
    std::mt19937 random_;
};

struct Document {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

void ExpectSameDocument(const TfrmDecisionTable& fast, const TfrmDecisionTable& plain,
                        const std::string& what) {
    // Past the size as far as the random tables store cells.
    constexpr int Margin = 80;
    ExpectSameGrid(fast.sgrConditions, plain.sgrConditions, what + ", conditions", Margin, 6);
    ExpectSameGrid(fast.sgrActions, plain.sgrActions, what + ", actions", Margin, 6);
    EXPECT_EQ(fast.Modified(), plain.Modified()) << what;

    const Contradiction found = fast.FindContradiction();
    const Contradiction expected = oracle::FindContradictionByPairs(plain);
    EXPECT_EQ(found.consistent, expected.consistent) << what;
    EXPECT_EQ(found.first, expected.first) << what;
    EXPECT_EQ(found.second, expected.second) << what;
    EXPECT_EQ(fast.ListIncompleteRules(), oracle::ListIncompleteRulesByCells(plain)) << what;
}

TEST(Differential, FastAndPlainAnalysesAgreeOnRandomTables) {
    constexpr int Cases = 3000;
    for (int seed = 1; seed <= Cases; ++seed) {
        RandomTable random(static_cast<std::uint32_t>(seed));
        Document fast;
        Document plain;
        if (!random.OneIn(50)) { // else the start-up table: both matrices 5 by 5 and empty
            random.Fill(fast.table);
        }
        plain.table.sgrConditions = fast.table.sgrConditions;
        plain.table.sgrActions = fast.table.sgrActions;
        const std::string table = "seed " + std::to_string(seed);
        ExpectSameDocument(fast.table, plain.table, table);

        for (int step = 0; step < 5 && !testing::Test::HasFailure(); ++step) {
            const std::string what = table + ", step " + std::to_string(step);
            if (random.OneIn(4)) {
                const int index = random.Below(fast.table.sgrConditions.ColCount() + 2);
                DeleteGridColumn(fast.table.sgrActions, index);
                DeleteGridColumn(fast.table.sgrConditions, index);
                oracle::DeleteGridColumnByCells(plain.table.sgrActions, index);
                oracle::DeleteGridColumnByCells(plain.table.sgrConditions, index);
            } else {
                const bool modified = random.OneIn(2);
                for (TfrmDecisionTable* table : {&fast.table, &plain.table}) {
                    if (modified) {
                        table->MarkChanged();
                    } else {
                        table->MarkSaved();
                    }
                }
                fast.table.ReduceRules();
                oracle::ReduceRulesInPairOrder(plain.table);
            }
            ExpectSameDocument(fast.table, plain.table, what);
        }
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

// Reduces tables of one kind pass by pass, until a pass merges nothing, with both versions.
void ExpectSameReductions(const std::string& kind, int cases, std::uint32_t seedFactor,
                          void (RandomTable::*fill)(TfrmDecisionTable&)) {
    constexpr int MostPasses = 12;
    for (int seed = 1; seed <= cases && !testing::Test::HasFailure(); ++seed) {
        RandomTable random(static_cast<std::uint32_t>(seed) * seedFactor);
        Document fast;
        Document plain;
        (random.*fill)(fast.table);
        plain.table.sgrConditions = fast.table.sgrConditions;
        plain.table.sgrActions = fast.table.sgrActions;
        const std::string table = kind + " seed " + std::to_string(seed);
        for (int pass = 0; pass < MostPasses && !testing::Test::HasFailure(); ++pass) {
            const int before = fast.table.sgrConditions.ColCount();
            fast.table.ReduceRules();
            oracle::ReduceRulesInPairOrder(plain.table);
            ExpectSameDocument(fast.table, plain.table, table + ", pass " + std::to_string(pass));
            if (fast.table.sgrConditions.ColCount() == before) {
                break;
            }
        }
    }
}

TEST(Differential, FastAndPlainReductionsAgreeOnTablesOfManyAlikeRules) {
    ExpectSameReductions("alike", 16, 104729U, &RandomTable::FillManyAlike);
}

TEST(Differential, FastAndPlainReductionsAgreeOnLargerTables) {
    ExpectSameReductions("large", 40, 7919U, &RandomTable::FillLarge);
}

TEST(Differential, FastAndPlainReductionsAgreeWhenTheActionMatrixIsOfAnotherWidth) {
    ExpectSameReductions("other width", 30, 15485863U, &RandomTable::FillLargeOfAnotherWidth);
}

// A table laid out so that the index holds two keys with the same slot tag: B, whose slot comes
// first (a rule before the cursor has it), and A, a partner of the rule F at the front. F's
// partners A (column 40) and C (41) lie past the nearby scan; B's later rule (42) must not stand
// in for A, or F merges with C instead of A, unlike the pass over pairs.
TEST(Differential, APartnerWhoseSlotTagAnotherKeySharesIsStillTheFirstFound) {
    constexpr int Rows = 20;
    const auto column = [](std::mt19937& random) {
        static const char symbols[] = {'Y', 'N', '-'};
        std::string cells;
        for (int row = 0; row < Rows; ++row) {
            cells.push_back(symbols[random() % 3]);
        }
        return cells;
    };
    // Every row holds Y, N and "-" somewhere in the table, so these codes are the pass's codes.
    StringGrid symbols(3, Rows);
    for (int row = 0; row < Rows; ++row) {
        symbols.SetCell(0, row, "Y");
        symbols.SetCell(1, row, "N");
        symbols.SetCell(2, row, "-");
    }
    const ConditionCoder coder = *ConditionCoder::For(symbols, 3);
    // F's action column is the second one met: its number is 1.
    const std::uint64_t salt = RuleIndex::SaltOf(1);
    const auto tagOf = [&](const std::string& cells) {
        return static_cast<std::uint32_t>(RuleIndex::HashOf(coder.Code(cells.data()), salt) >> 32);
    };
    std::mt19937 random(27);
    std::unordered_map<std::uint32_t, std::string> seen;
    std::string a;
    std::string b;
    while (a.empty()) {
        const std::string cells = column(random);
        const auto found = seen.emplace(tagOf(cells), cells);
        if (!found.second && found.first->second != cells) {
            a = cells;
            b = found.first->second;
        }
    }
    std::string f = a;
    f[0] = f[0] == 'Y' ? 'N' : 'Y';
    std::string c = f;
    c[1] = c[1] == 'Y' ? 'N' : 'Y';
    std::string e = column(random);
    std::string p = e;
    p[0] = p[0] == 'Y' ? 'N' : 'Y';

    // 0: E, merging with P (4), which puts F's cursor at 6; 2 and 42: B; 40: A; 41: C; the rest
    // take actions of their own.
    constexpr int Rules = 43;
    constexpr int ActionRows = 6;
    Document fast;
    StringGrid& conditions = fast.table.sgrConditions;
    StringGrid& actions = fast.table.sgrActions;
    conditions.SetSize(Rules, Rows);
    actions.SetSize(Rules, ActionRows);
    int filler = 0;
    for (int rule = 0; rule < Rules; ++rule) {
        const std::string cells = rule == 0                 ? e
                                  : rule == 1               ? f
                                  : rule == 2 || rule == 42 ? b
                                  : rule == 4               ? p
                                  : rule == 40              ? a
                                  : rule == 41              ? c
                                  : rule == 3               ? std::string(Rows, 'Y')
                                  : rule == 5               ? std::string(Rows, 'N')
                                                            : column(random);
        const bool own = rule == 3 || (rule >= 5 && rule < 40);
        const int marks = rule == 0 || rule == 4 ? 63 : own ? ++filler : 0;
        for (int row = 0; row < Rows; ++row) {
            conditions.SetCell(rule, row, std::string(1, cells[static_cast<std::size_t>(row)]));
        }
        for (int row = 0; row < ActionRows; ++row) {
            actions.SetCell(rule, row, ((marks >> row) & 1) != 0 ? "X" : "-");
        }
    }
    Document plain;
    plain.table.sgrConditions = conditions;
    plain.table.sgrActions = actions;
    fast.table.ReduceRules();
    oracle::ReduceRulesInPairOrder(plain.table);
    ExpectSameDocument(fast.table, plain.table, "the first pass");
}

} // namespace
} // namespace verilune
