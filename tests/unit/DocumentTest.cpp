/*
 * Exercises the table page directly, without menus or dialogs: a test puts texts and cells in,
 * runs a build or a clear, and reads the matrices back. Condition and action lines first go to the
 * table's own copies, and the matrices are sized from those copies, so the texts have to be in
 * place before a build. Conditions decide the number of columns in a fresh build, and action lines
 * the number of action rows. The fixture gives each test a new document, so state carries over
 * only between the cases of one loop.
 */
#include <gtest/gtest.h>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFromPages.h"
#include "units/Error.h"

#include "TableDocument.h"
#include "support/GridRows.h"

namespace verilune {
namespace {

using testing_support::RowsOf;

// The table page and its two pages, built as the DecisionTable button builds them.
class Document : public testing::Test, protected testing_support::TableDocument {};

TEST_F(Document, StartsWithTwoEmptyFiveByFiveMatrices) {
    EXPECT_FALSE(table.Modified());
    EXPECT_EQ(table.sgrConditions.ColCount(), 5);
    EXPECT_EQ(table.sgrActions.RowCount(), 5);
    EXPECT_TRUE(IsMatrixBlank(table.sgrConditions));
    EXPECT_TRUE(IsMatrixBlank(table.sgrActions));
}

TEST_F(Document, SetTextsAppendOneLineBreak) {
    struct Case {
        const char* source;
        const char* copy;
        int lines;
    };
    // The copy gains one line break whatever the source ends with. "A\r\nB\r\n" therefore becomes
    // three lines, A, B and an empty one, while an empty source becomes one empty line.
    const Case cases[] = {{"", "\r\n", 1}, {"A", "A\r\n", 1}, {"A\r\nB\r\n", "A\r\nB\r\n\r\n", 3}};
    for (const Case& c : cases) {
        table.SetActionTexts(TextList(c.source));
        EXPECT_EQ(table.mmoActions2.Text(), c.copy);
        EXPECT_EQ(table.mmoActions2.Count(), c.lines);
        table.SetConditionTexts(TextList(c.source));
        EXPECT_EQ(table.mmoConditions2.Text(), c.copy);
    }
}

TEST_F(Document, BuildConditionMatrixWritesEveryCombination) {
    struct Case {
        const char* conditions;
        std::vector<std::string> rows;
    };
    // With n conditions there are 2^n columns, and the first condition changes slowest. For three
    // conditions row 0 has runs of four, row 1 runs of two and row 2 runs of one. In the last case
    // the lines of nothing, spaces or tabs do not count, so two rows remain.
    const Case cases[] = {
        {"A", {"YN"}},
        {"A\r\nB", {"YYNN", "YNYN"}},
        {"A\r\nB\r\nC\r\n", {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}},
        {"\r\nA\r\n \t\r\n\r\nB\r\n\r\n", {"YYNN", "YNYN"}},
    };
    for (const Case& c : cases) {
        Build(c.conditions, "");
        EXPECT_EQ(RowsOf(table.sgrConditions), c.rows) << c.conditions;
    }
}

TEST_F(Document, BuildRemovesBlankLinesButKeepsTheOthersAsTheyAre) {
    // Six lines go in and three stay, so the matrix gets 2^3 = 8 columns. The spaces around A
    // survive because lines are dropped whole, not trimmed.
    Build("\r\n A \r\n\t\r\n\xA0\r\n\r\nB", "");
    EXPECT_EQ(table.mmoConditions2.Text(), " A \r\n\xA0\r\nB\r\n")
        << "a non-breaking space makes a condition";
    EXPECT_EQ(table.sgrConditions.RowCount(), 3);
    EXPECT_EQ(table.sgrConditions.ColCount(), 8);
    EXPECT_EQ(frmConditions.mmoConditions.Text(), "\r\n A \r\n\t\r\n\xA0\r\n\r\nB")
        << "the editor copy is not cleaned";
}

TEST_F(Document, NoConditionGivesOneCellThatKeepsItsValue) {
    // Written before the build: with no condition there is no Y or N to write, so the one cell
    // left must still hold this value.
    table.sgrConditions.SetCell(0, 0, "Q");
    Build(" \r\n", "");
    EXPECT_EQ(table.sgrConditions.ColCount(), 1);
    EXPECT_EQ(table.sgrConditions.RowCount(), 1);
    EXPECT_EQ(table.sgrConditions.Cell(0, 0), "Q");
}

TEST_F(Document, ResetActionMatrixSizesFromBothCopiesAndFillsDashes) {
    struct Case {
        const char* conditions;
        const char* actions;
        std::vector<std::string> rows;
    };
    // Two conditions give four columns. The line break added to the copy explains the rows:
    // "P\r\nQ\r\n" becomes three lines and three rows, and an empty text still counts as one line.
    const Case cases[] = {
        {"A\r\nB", "P\r\nQ", {"----", "----"}},
        {"A\r\nB", "P\r\nQ\r\n", {"----", "----", "----"}}, // an action with no description
        {"A", "", {"--"}},
        {"", "P\r\n", {"-", "-"}},
    };
    for (const Case& c : cases) {
        // Dashes count as marks, so without this clear the next build would keep the action matrix
        // of the case before.
        table.ClearTable();
        Build(c.conditions, c.actions);
        EXPECT_EQ(RowsOf(table.sgrActions), c.rows) << c.conditions << " / " << c.actions;
    }
    // Clearing leaves no line at all, unlike an empty text passed through SetActionTexts, so this
    // reaches the lower limit of one row.
    table.mmoActions2.Clear();
    table.ResetActionMatrix(table.sgrActions);
    EXPECT_EQ(table.sgrActions.RowCount(), 1) << "no action line at all still leaves one row";
}

TEST_F(Document, ABuildKeepsAnActionMatrixThatHoldsMarks) {
    Build("A\r\nB", "P");
    table.sgrActions.SetCell(2, 0, "X");
    // Three conditions would ask for eight columns and two actions for two rows; the mark makes
    // the action matrix stay at four by one, narrower than the conditions matrix.
    Build("A\r\nB\r\nC", "P\r\nQ");
    EXPECT_EQ(table.sgrActions.ColCount(), 4) << "size and marks are kept";
    EXPECT_EQ(table.sgrActions.RowCount(), 1);
    EXPECT_EQ(table.sgrActions.Cell(2, 0), "X");
    EXPECT_EQ(table.sgrActions.Cell(1, 0), "-");
}

// A file can leave texts longer than a letter in the matrices; the build writes over them as over
// any other cell, and keeps those outside the size it builds.
TEST_F(Document, ABuildWritesOverLongerTexts) {
    table.sgrConditions.SetCell(1, 0, "Yes");
    // Column 6 lies outside both the five columns at the start and the four that are built, so no
    // write of the build reaches it.
    table.sgrConditions.SetCell(6, 1, "No");
    table.sgrActions.SetCell(2, 0, "  "); // blank, so the build resets the actions
    Build("A\r\nB", "P");
    EXPECT_EQ(RowsOf(table.sgrConditions), (std::vector<std::string>{"YYNN", "YNYN"}));
    EXPECT_EQ(table.sgrConditions.Cell(6, 1), "No");
    EXPECT_EQ(RowsOf(table.sgrActions), std::vector<std::string>{"----"});
}

TEST_F(Document, MoreThanTwentyConditionsAreRefusedBeforeAMatrixChanges) {
    std::string conditions;
    for (int i = 0; i < 21; ++i) {
        conditions += "C" + std::to_string(i) + "\r\n";
    }
    table.mmoConditions2.SetText(conditions);
    table.sgrConditions.SetCell(0, 0, "Y");
    try {
        // Called directly so that the exception arrives here. The old width and the Y in the first
        // cell show that the count is checked before the matrix is resized or written.
        table.BuildConditionMatrix(table.sgrConditions);
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "A decision table can have at most 20 conditions.");
    }
    EXPECT_EQ(table.sgrConditions.ColCount(), 5);
    EXPECT_EQ(table.sgrConditions.Cell(0, 0), "Y");
}

TEST_F(Document, TwentyConditionsGiveAMillionRules) {
    std::string conditions;
    for (int i = 0; i < 20; ++i) {
        conditions += "C" + std::to_string(i) + "\r\n";
    }
    Build(conditions, "P");
    EXPECT_EQ(table.sgrConditions.ColCount(), 1 << 20);
    // The last column is N throughout. The last row alternates at each column, so column 1 is
    // already N there, while row 18 has runs of two and is still Y.
    EXPECT_EQ(table.sgrConditions.Cell((1 << 20) - 1, 19), "N");
    EXPECT_EQ(table.sgrConditions.Cell(1, 19), "N");
    EXPECT_EQ(table.sgrConditions.Cell(1, 18), "Y");
    EXPECT_EQ(table.sgrActions.ColCount(), 1 << 20);
}

TEST_F(Document, ClearTableEmptiesEverythingOfTheTablePageOnly) {
    Build("A\r\nB", "P");
    frmConditions.mmoCondVars.SetText("v");
    table.sgrActions.SetCell(0, 0, "X");
    // Lies outside the built size of four columns and one row, to show that the clear erases
    // stored values and does not merely shrink the matrix.
    table.sgrActions.SetCell(40, 3, "X");
    table.MarkChanged();
    table.ClearTable();
    EXPECT_FALSE(table.Modified());
    EXPECT_EQ(table.mmoConditions2.Text(), "");
    EXPECT_EQ(table.mmoActions2.Text(), "");
    EXPECT_EQ(table.sgrActions.ColCount(), 1);
    EXPECT_EQ(table.sgrConditions.RowCount(), 1);
    EXPECT_TRUE(IsMatrixBlank(table.sgrActions));
    EXPECT_EQ(table.sgrActions.Cell(40, 3), "") << "values outside the size are erased too";
    EXPECT_EQ(frmConditions.mmoCondVars.Text(), "v");
    EXPECT_EQ(frmConditions.mmoConditions.Text(), "A\r\nB");
}

TEST(IsMatrixBlank, LooksOnlyInsideTheSizeAndIgnoresBlanks) {
    StringGrid grid(2, 2);
    EXPECT_TRUE(IsMatrixBlank(grid));
    grid.SetCell(5, 5, "X");
    EXPECT_TRUE(IsMatrixBlank(grid)) << "a value outside the size";
    grid.SetCell(1, 1, " ");
    // Tabs, spaces and control characters together still count as blank.
    grid.SetCell(0, 1, "\t \x01");
    EXPECT_TRUE(IsMatrixBlank(grid));
    grid.SetCell(0, 0, "-");
    EXPECT_FALSE(IsMatrixBlank(grid));
    grid.SetCell(0, 0, " \xA0");
    EXPECT_FALSE(IsMatrixBlank(grid)) << "a non-breaking space is not a blank";
}

TEST(ClearForms, ClearBothListsOfTheirPage) {
    TfrmConditions conditions;
    conditions.mmoConditions.SetText("A");
    conditions.mmoCondVars.SetText("a");
    conditions.ClearConditions();
    // The joined text is empty only if both lists are.
    EXPECT_EQ(conditions.mmoConditions.Text() + conditions.mmoCondVars.Text(), "");
    TfrmActions actions;
    actions.mmoActionDescs.SetText("P");
    actions.mmoActionStatements.SetText("p();");
    actions.ClearActions();
    EXPECT_EQ(actions.mmoActionDescs.Text() + actions.mmoActionStatements.Text(), "");
}

} // namespace
} // namespace verilune
