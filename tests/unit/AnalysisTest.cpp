/*
 * Checks how a decision table compares its rules, finds contradictions and rules without a mark,
 * and merges rules in passes. Tests write the condition and action matrices as strings of one
 * character per cell, run one operation of the table and read the matrices or the message back.
 * Cases in a loop share one table, so each first writes the cells its result depends on. Exact
 * cell texts matter throughout: an empty cell, a blank and "-" are three different values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

#include "support/GridRows.h"
#include "table/CheckMessages.h"

namespace verilune {
namespace {

using testing_support::Rows;
using testing_support::RowsOf;
using testing_support::SetRows;
using Column = TfrmDecisionTable::Column;

Column ColumnOf(const StringGrid& grid, int col) {
    Column cells;
    for (int row = 0; row < grid.RowCount(); ++row) {
        cells.push_back(grid.Cell(col, row));
    }
    return cells;
}

// Rules written as their condition cells from row 0 down, a slash, then their action cells:
// {"YY/X", "YN/-"}.
using Rules = std::vector<std::string>;

// Turns the rules on their side, since the grids are filled by rows: {"YY/X", "YN/-"} becomes the
// condition rows "YY" and "YN" and the action row "X-". The first rule sets the number of rows for
// all, so the list must not be empty and every rule needs the same shape.
void SetRules(TfrmDecisionTable& table, const Rules& rules) {
    const std::size_t slash = rules.front().find('/');
    Rows conditions(slash);
    Rows actions(rules.front().size() - slash - 1);
    for (const std::string& rule : rules) {
        for (std::size_t row = 0; row < conditions.size(); ++row) {
            conditions[row] += rule[row];
        }
        for (std::size_t row = 0; row < actions.size(); ++row) {
            actions[row] += rule[slash + 1 + row];
        }
    }
    SetRows(table.sgrConditions, conditions);
    SetRows(table.sgrActions, actions);
}

// The reverse of SetRules, building one text per column. The condition matrix sets how many rules
// are read, so it needs at least one row, and the action matrix must be as wide. A failed
// EXPECT_EQ is recorded but does not stop the reading.
Rules RulesOf(const TfrmDecisionTable& table) {
    EXPECT_EQ(table.sgrActions.ColCount(), table.sgrConditions.ColCount());
    const Rows conditions = RowsOf(table.sgrConditions);
    const Rows actions = RowsOf(table.sgrActions);
    Rules rules;
    for (std::size_t col = 0; col < conditions.front().size(); ++col) {
        std::string rule;
        for (const std::string& row : conditions) {
            rule += row[col];
        }
        rule += '/';
        for (const std::string& row : actions) {
            rule += row[col];
        }
        rules.push_back(rule);
    }
    return rules;
}

// The two forms are declared before the table because it is constructed from them, and members are
// constructed in the order of their declaration.
class Analysis : public testing::Test {
protected:
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

TEST(ColumnComparison, FirstDifferenceAndCountDifferencesCompareExactTexts) {
    struct Case {
        Column first;
        Column second;
        int firstDifference;
        int differences;
    };
    const Case cases[] = {
        {{}, {}, -1, 0},
        {{"Y", "N"}, {"Y", "N"}, -1, 0},
        {{"Y", "-"}, {"Y", "N"}, 1, 1},
        {{"Y", "N", "Y"}, {"N", "N", "N"}, 0, 2},
        {{"x"}, {"X"}, 0, 1},
        {{""}, {" "}, 0, 1},
        {{"xX"}, {"x"}, 0, 1},
        {{"Y"}, {"Y", "N"}, -1, 0}, // only the entries of the first column count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TfrmDecisionTable::FirstDifference(c.first, c.second), c.firstDifference);
        EXPECT_EQ(TfrmDecisionTable::CountDifferences(c.first, c.second), c.differences);
    }
}

// Two rules contradict when their conditions are equal and their actions differ. Of several such
// pairs the one with the highest first index is reported, with the lowest partner for it: actions
// "ABC" under equal conditions have the pairs 0-1, 0-2 and 1-2 and give 1 and 2, while "ABB" has
// 0-1 and 0-2 and gives 0 and 1.
TEST_F(Analysis, CheckConsistencyReportsTheLastFirstIndexAndItsFirstPartner) {
    struct Case {
        Rows conditions;
        Rows actions;
        const char* message;
    };
    const char* const ok = "Decision table is OK";
    const Case cases[] = {
        {{"YYNN", "YNYN"}, {"X--X", "-XX-"}, ok}, // a full matrix has no two equal rules
        {{"YY", "-N"}, {"X-"}, ok},               // "-" is no wildcard
        {{"Y"}, {"-"}, ok},
        {{"YY"}, {"XX"}, ok}, // equal actions do not contradict
        {{"YY"},
         {"X-"},
         "The table is not consistent, columns 0 and 1 are an impossible combination"},
        {{"YYY"},
         {"ABC"},
         "The table is not consistent, columns 1 and 2 are an impossible combination"},
        {{"YYY"},
         {"ABB"},
         "The table is not consistent, columns 0 and 1 are an impossible combination"},
        {{"YNYN"},
         {"XX--"},
         "The table is not consistent, columns 1 and 3 are an impossible combination"},
        {{"YY"},
         {"xX"},
         "The table is not consistent, columns 0 and 1 are an impossible combination"},
        {{"YY", "NN"},
         {"--", "X-"},
         "The table is not consistent, columns 0 and 1 are an impossible combination"},
    };
    for (const Case& c : cases) {
        SetRows(table.sgrConditions, c.conditions);
        SetRows(table.sgrActions, c.actions);
        EXPECT_EQ(table.CheckConsistency(), c.message) << c.actions.front();
    }
}

TEST_F(Analysis, FindContradictionGivesTheReportedPair) {
    SetRows(table.sgrConditions, {"YYY"});
    SetRows(table.sgrActions, {"ABC"});
    const Contradiction found = table.FindContradiction();
    EXPECT_FALSE(found.consistent);
    EXPECT_EQ(found.first, 1);
    EXPECT_EQ(found.second, 2);
}

// One marked row is enough for a rule. In "-XX-" over "--X-", columns 1 and 2 have a mark and 0
// and 3 have none, which gives "0,3". An empty list makes an empty message.
TEST_F(Analysis, CompletenessListsTheRulesWithoutAMark) {
    struct Case {
        Rows actions;
        const char* list;
        const char* message;
    };
    const Case cases[] = {
        {{"----"}, "0,1,2,3", "Table is not complete, check columns 0,1,2,3"},
        {{"-"}, "0", "Table is not complete, check columns 0"},
        {{"-XX-", "--X-"}, "0,3", "Table is not complete, check columns 0,3"},
        {{"XXXXXXXXXX--"}, "10,11", "Table is not complete, check columns 10,11"},
        {{"X-", "-x"}, "", ""},
    };
    for (const Case& c : cases) {
        SetRows(table.sgrActions, c.actions);
        EXPECT_EQ(table.ListIncompleteRules(), c.list);
        EXPECT_EQ(CompletenessMessage(table.ListIncompleteRules()), c.message);
    }
}

TEST_F(Analysis, OnlyXMarksAnAction) {
    struct Case {
        const char* cell;
        bool marked;
    };
    // The accepted texts are exactly "x", "X" and "xX"; the cell is neither trimmed nor compared
    // without regard to case, so "Xx" and "x " do not count.
    const Case cases[] = {{"", false},   {" ", false},  {"-", false}, {"Q", false},
                          {"x", true},   {"X", true},   {"xX", true}, {"Xx", false},
                          {"xx", false}, {"x ", false}, {" X", false}};
    for (const Case& c : cases) {
        // Row 0 stays at "-", so the cell set in row 1 alone decides whether rule 0 is listed.
        SetRows(table.sgrActions, {"-", "-"});
        table.sgrActions.SetCell(0, 1, c.cell);
        EXPECT_EQ(table.ListIncompleteRules(), c.marked ? "" : "0") << '"' << c.cell << '"';
    }
}

TEST_F(Analysis, TheStartUpTableIsConsistentIncompleteAndReducesItsDuplicates) {
    EXPECT_EQ(table.CheckConsistency(), "Decision table is OK");
    EXPECT_EQ(CompletenessMessage(table.ListIncompleteRules()),
              "Table is not complete, check columns 0,1,2,3,4");

    // Five equal rules shrink to two, not one: after a merge the pass goes on to the next index
    // and skips the column that has just moved into the freed place.
    table.ReduceRules();

    // (0, 1), (0, 2) and (1, 2) merge; every moved cell arrives as a blank.
    const Rows blanks(5, "  ");
    EXPECT_EQ(RowsOf(table.sgrConditions), blanks);
    EXPECT_EQ(RowsOf(table.sgrActions), blanks);
    EXPECT_TRUE(table.Modified());
}

TEST_F(Analysis, ReducePassByPass) {
    struct Case {
        Rules before;
        Rules afterPass[3];
    };
    // A pass merges two rules when their actions are equal and their conditions differ in at most
    // one cell, which becomes "-". The result keeps the place of the higher rule, and the lower
    // one is removed: in "YY/X", "YN/-", "NY/X", "NN/X" rules 0 and 2 merge, so "-Y/X" follows
    // "YN/-". Rules left over may merge in a later pass, hence three passes for eight equal
    // actions.
    const Case cases[] = {
        {{"Y/X", "N/X"}, {{"-/X"}, {"-/X"}, {"-/X"}}},
        {{"Y/X", "N/-"}, {{"Y/X", "N/-"}, {"Y/X", "N/-"}, {"Y/X", "N/-"}}},
        {{"YY/X", "YN/X", "NY/X", "NN/X"}, {{"Y-/X", "N-/X"}, {"--/X"}, {"--/X"}}},
        {{"YY/X", "YN/X", "NY/-", "NN/X"},
         {{"Y-/X", "NY/-", "NN/X"}, {"Y-/X", "NY/-", "NN/X"}, {"Y-/X", "NY/-", "NN/X"}}},
        {{"YY/X", "YN/-", "NY/X", "NN/X"},
         {{"YN/-", "-Y/X", "NN/X"}, {"YN/-", "-Y/X", "NN/X"}, {"YN/-", "-Y/X", "NN/X"}}},
        {{"YY/-", "YN/X", "NY/X", "NN/X"},
         {{"YY/-", "NY/X", "-N/X"}, {"YY/-", "NY/X", "-N/X"}, {"YY/-", "NY/X", "-N/X"}}},
        {{"YYY/X", "YYN/X", "YNY/X", "YNN/X", "NYY/X", "NYN/X", "NNY/X", "NNN/X"},
         {{"YY-/X", "YN-/X", "NY-/X", "NN-/X"}, {"Y--/X", "N--/X"}, {"---/X"}}},
        {{"YYY/X", "YYN/X", "YNY/X", "YNN/X", "NYY/-", "NYN/-", "NNY/X", "NNN/X"},
         {{"YY-/X", "YN-/X", "NY-/-", "NN-/X"},
          {"Y--/X", "NY-/-", "NN-/X"},
          {"Y--/X", "NY-/-", "NN-/X"}}},
        {{"Y/X"}, {{"Y/X"}, {"Y/X"}, {"Y/X"}}},
        {{"Y/x", "N/X"}, {{"Y/x", "N/X"}, {"Y/x", "N/X"}, {"Y/x", "N/X"}}},
        {{"Y/X", "Y/-"}, {{"Y/X", "Y/-"}, {"Y/X", "Y/-"}, {"Y/X", "Y/-"}}},
        // Duplicates: the lower one goes, nothing is written, and the pass goes on.
        {{"Y/X", "N/X", "-/X"}, {{"-/X", "-/X"}, {"-/X"}, {"-/X"}}},
        {{"Y/X", "Y/X", "N/-", "N/-"}, {{"Y/X", "N/-"}, {"Y/X", "N/-"}, {"Y/X", "N/-"}}},
        {{"YN/X-", "YY/X-", "NN/X-", "NN/X-"},
         {{"Y-/X-", "NN/X-"}, {"Y-/X-", "NN/X-"}, {"Y-/X-", "NN/X-"}}},
    };
    for (const Case& c : cases) {
        SetRules(table, c.before);
        Rules previous = c.before;
        for (int pass = 0; pass < 3; ++pass) {
            // Clearing the flag before each pass makes Modified tell of this pass alone: it must
            // stay false once the rules no longer change.
            table.MarkSaved();
            table.ReduceRules();
            EXPECT_EQ(RulesOf(table), c.afterPass[pass])
                << c.before.front() << " pass " << pass + 1;
            EXPECT_EQ(table.Modified(), c.afterPass[pass] != previous) << "pass " << pass + 1;
            previous = c.afterPass[pass];
        }
    }
}

TEST_F(Analysis, TheFirstPassOverFourRulesStepByStep) {
    SetRules(table, {"YY/X", "YN/X", "NY/X", "NN/X"});

    // Rule 0 goes and rule 1 becomes "Y-" in its place. Against "NN", now column 2, it differs in
    // both cells, so a pass would not merge these two.
    table.MergeRules(table.sgrConditions, table.sgrActions, 0, 1);
    EXPECT_EQ(RulesOf(table), (Rules{"Y-/X", "NY/X", "NN/X"}));
    EXPECT_EQ(TfrmDecisionTable::CountDifferences(ColumnOf(table.sgrConditions, 0),
                                                  ColumnOf(table.sgrConditions, 2)),
              2);
    // The order of the two indexes does not matter.
    table.MergeRules(table.sgrConditions, table.sgrActions, 2, 1);
    EXPECT_EQ(RulesOf(table), (Rules{"Y-/X", "N-/X"}));
    // MergeRules leaves the flag alone; setting it is left to ReduceRules.
    EXPECT_FALSE(table.Modified());
}

TEST_F(Analysis, AMovedEmptyCellArrivesAsABlank) {
    SetRows(table.sgrConditions, {"YNQ"});
    SetRows(table.sgrActions, {"XX.", "---"});

    // Rules 0 and 1 merge, and column 2 moves to column 1. Its empty action cell, written ".",
    // becomes a blank on the way, while "Q" and "-" arrive unchanged.
    table.ReduceRules();
    EXPECT_EQ(RowsOf(table.sgrConditions), (Rows{"-Q"}));
    EXPECT_EQ(RowsOf(table.sgrActions), (Rows{"X ", "--"}));

    // The column left outside the size took over the empty column beyond it.
    table.sgrConditions.SetColCount(3);
    table.sgrActions.SetColCount(3);
    EXPECT_EQ(RowsOf(table.sgrConditions), (Rows{"-Q "}));
    EXPECT_EQ(RowsOf(table.sgrActions), (Rows{"X  ", "-- "}));
}

TEST_F(Analysis, CellsOutsideTheRowCountStayWhereTheyAre) {
    SetRows(table.sgrConditions, {"YN", "AB"});
    SetRows(table.sgrActions, {"XX", "PQ"});
    // Row 1 now lies outside the size but keeps its cells. Were it still compared, "A" against "B"
    // and "P" against "Q" would prevent the merge; growing the grids again shows that it was not
    // shifted either.
    table.sgrConditions.SetRowCount(1);
    table.sgrActions.SetRowCount(1);

    table.ReduceRules();
    table.sgrConditions.SetSize(2, 2);
    table.sgrActions.SetSize(2, 2);

    EXPECT_EQ(RowsOf(table.sgrConditions), (Rows{"- ", "AB"}));
    EXPECT_EQ(RowsOf(table.sgrActions), (Rows{"X ", "PQ"}));
}

TEST_F(Analysis, AWiderActionMatrixIsCheckedToItsEndAndMovesAsAWhole) {
    // Condition column 2 lies outside the size but still holds "Y".
    SetRows(table.sgrConditions, {"YYY"});
    table.sgrConditions.SetColCount(2);
    SetRows(table.sgrActions, {"XX-"});
    // The consistency check stops at the two condition columns; with column 2 included, equal
    // conditions with "X" and "-" would contradict. The list of incomplete rules runs over the
    // action columns instead and so reaches 2.
    EXPECT_EQ(table.CheckConsistency(), "Decision table is OK");
    EXPECT_EQ(table.ListIncompleteRules(), "2");

    SetRows(table.sgrConditions, {"YN"});
    SetRows(table.sgrActions, {"XXQ-"});
    // Merging columns 0 and 1 shifts the action columns beyond the last rule too, so four become
    // three and "Q-" is kept.
    table.ReduceRules();
    EXPECT_EQ(RowsOf(table.sgrConditions), (Rows{"-"}));
    EXPECT_EQ(RowsOf(table.sgrActions), (Rows{"XQ-"}));
}

TEST_F(Analysis, APassWithoutMergesLeavesModifiedSet) {
    SetRules(table, {"Y/X", "N/-"});
    // The flag is set beforehand: a pass that merges nothing must not clear an earlier unsaved
    // change.
    table.MarkChanged();
    table.ReduceRules();
    EXPECT_TRUE(table.Modified());
}

} // namespace
} // namespace verilune
