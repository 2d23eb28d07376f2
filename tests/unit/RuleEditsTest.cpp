// Fill, the clipboard's forms, paste with its refusals and the edits of rules as units, each one
// step of the history.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditedTable.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::EditedTable;

// Turns the outcome of an edit into a text to compare: the message of the Error it throws, or
// "(done)" when it throws nothing. An exception of another type passes through and fails the test.
std::string RefusalOf(const std::function<void()>& edit) {
    try {
        edit();
    } catch (const Error& error) {
        return error.what();
    }
    return "(done)";
}

TEST(Fill, EveryCellOfTheRangeTakesTheMarkAsOneStep) {
    EditedTable table({"YYNN", "YNYN"}, {"----", "----", "----"});
    // The area is first column, first row, last column, last row, with both ends included: rules 1
    // to 2 of actions 0 to 1.
    table.edits.FillMarks(CellArea{1, 0, 2, 1}, 'X');
    EXPECT_EQ(table.ActionRows(), "-XX-/-XX-/----/");
    EXPECT_EQ(table.history.UndoCaption(), "Undo fill");
    // This fill overlaps the first one in row 1, so its undo has to bring back the marks of that
    // row, -XX-, and not just clear the range.
    table.edits.FillMarks(CellArea{0, 1, 3, 2}, '-');
    EXPECT_EQ(table.ActionRows(), "-XX-/----/----/");
    table.history.Undo();
    EXPECT_EQ(table.ActionRows(), "-XX-/-XX-/----/");
    table.history.Undo();
    EXPECT_EQ(table.ActionRows(), "----/----/----/");
    // Undoing every step leads back to the unmodified state as well as to the old marks.
    EXPECT_FALSE(table.document.table.Modified());
}

TEST(Copy, TheTextAndHtmlFormsHoldTheSelectedCellsRowByRow) {
    EditedTable table({"YYNN", "YNYN"}, {"X-X-", "xX--"});
    // Cells are parted by tabs and every row ends with a carriage return and line feed, the last
    // one included.
    const ClipboardForms forms =
        table.edits.Copy(TableEdits::Matrix::Actions, CellArea{1, 0, 3, 1});
    EXPECT_EQ(forms.text, "-\tX\t-\r\nX\t-\t-\r\n");
    EXPECT_EQ(forms.html, "<table>\r\n<tr><td>-</td><td>X</td><td>-</td></tr>\r\n"
                          "<tr><td>X</td><td>-</td><td>-</td></tr>\r\n</table>\r\n");
    const ClipboardForms conditions =
        table.edits.Copy(TableEdits::Matrix::Conditions, CellArea{0, 1, 1, 1});
    EXPECT_EQ(conditions.text, "Y\tN\r\n");
}

TEST(Copy, TheHtmlFormEscapesWhatACellHolds) {
    // Each character of a row string becomes one cell, so < and & stand in two cells and are
    // escaped separately.
    EditedTable table({"YN"}, {"<&"});
    EXPECT_EQ(table.edits.Copy(TableEdits::Matrix::Actions, CellArea{0, 0, 1, 0}).html,
              "<table>\r\n<tr><td>&lt;</td><td>&amp;</td></tr>\r\n</table>\r\n");
}

struct PasteCase {
    const char* name;
    // The column and row of the current cell, where the top left cell of the block lands.
    int col;
    int row;
    const char* text;
    const char* result; // the action rows after, or the refusal
};

TEST(Paste, TheBlockIsCheckedWholeAndLandsAtTheCurrentCell) {
    // Refusals count rules and actions from 0 but lines of the block from 1. Three cells pasted at
    // rule 2 need rules 2, 3 and 4, so rule 4 is the one without a place. In the first case the
    // empty cell lands on rule 1, action 1, which reads - afterwards. In the bad cell case the X
    // before the Q is valid, yet it is not written either.
    const std::vector<PasteCase> cases = {
        {"a block", 1, 0, "X\tx\r\n\t-\r\n", "-Xx-/----/--X-/"},
        {"a spreadsheet's line feeds", 2, 1, "X\tX\n", "----/--XX/--X-/"},
        {"one cell", 3, 2, "X", "----/--X-/--XX/"},
        {"a bad cell", 0, 0, "X\t-\r\n-\tQ\r\n",
         "Nothing was pasted: the cell for rule 1, action 1 holds \"Q\", and a mark is X, x, - or "
         "blank."},
        {"past the last rule", 2, 0, "X\tX\tX\r\n",
         "Nothing was pasted: the block runs past the last rule, 3; its cell for rule 4, action 0 "
         "has no place."},
        {"past the last action", 0, 1, "X\r\nX\r\nX\r\n",
         "Nothing was pasted: the block runs past the last action, 2; its cell for rule 0, action "
         "3 has no place."},
        {"a short line", 0, 0, "X\tX\r\nX\r\n",
         "Nothing was pasted: the block is not rectangular; its line 2 has fewer cells than its "
         "first (rule 1, action 1)."},
        {"a long line", 0, 0, "X\r\nX\tX\r\n",
         "Nothing was pasted: the block is not rectangular; its line 2 has more cells than its "
         "first (rule 1, action 1)."},
        {"nothing", 0, 0, "", "Nothing was pasted: the clipboard holds no cells."},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh table, so no case sees the marks or the history of
        // another.
        EditedTable table({"YYNN", "YNYN"}, {"----", "--X-", "--X-"});
        table.document.table.sgrActions.SetCurrent(c.col, c.row);
        const std::string before = table.ActionRows();
        const std::string refusal =
            RefusalOf([&] { table.edits.Paste(TableEdits::Matrix::Actions, c.text); });
        // A paste that went through is undone here, and a refused one must have left no step to
        // undo. Both ways then meet in the last check, that the rows are as they were before.
        if (refusal == "(done)") {
            EXPECT_EQ(table.ActionRows(), c.result);
            EXPECT_EQ(table.history.UndoCaption(), "Undo Paste");
            table.history.Undo();
        } else {
            EXPECT_EQ(refusal, c.result);
            EXPECT_FALSE(table.history.CanUndo());
        }
        EXPECT_EQ(table.ActionRows(), before);
    }
}

TEST(Paste, TheConditionMatrixRefusesAPaste) {
    EditedTable table({"YN"}, {"--"});
    EXPECT_EQ(RefusalOf([&] { table.edits.Paste(TableEdits::Matrix::Conditions, "Y"); }),
              "Nothing was pasted: the condition matrix cannot be edited; paste into the action "
              "matrix.");
}

TEST(Paste, CopiedCellsPasteBackAsTheyWere) {
    EditedTable table({"YYNN", "YNYN"}, {"X-x-", "-XX-"});
    const ClipboardForms forms =
        table.edits.Copy(TableEdits::Matrix::Actions, CellArea{0, 0, 2, 1});
    // The target overlaps the copied cells by two rules. The text was taken beforehand, so X-x and
    // -XX land whole at rules 1 to 3, and the lower case x is kept.
    table.document.table.sgrActions.SetCurrent(1, 0);
    table.edits.Paste(TableEdits::Matrix::Actions, forms.text);
    EXPECT_EQ(table.ActionRows(), "XX-x/--XX/");
}

TEST(PasteRules, WholeRulesGoAfterTheCurrentRuleWithTheirMarksByAction) {
    EditedTable source({"YYNN", "YNYN"}, {"X--X", "-XX-"});
    // The area spans both condition rows, so rules 1 and 2 are copied whole and their marks go
    // along in the rules form.
    const ClipboardForms forms =
        source.edits.Copy(TableEdits::Matrix::Conditions, CellArea{1, 0, 2, 1});
    // The same conditions; the actions in another order, with one more.
    EditedTable target({"YN", "YN"}, {"--", "--", "--"});
    // With this order, marks placed by position would end up in the wrong rows. Both copied rules
    // mark Action 1, which is row 0 here, so the X pair has to appear in the first row.
    target.document.table.mmoActions2.SetText("Action 1\r\nOther\r\nAction 0");
    ASSERT_TRUE(target.edits.CanPasteRules(forms.rules));
    // The rules go in behind rule 0: Y, then the pasted Y and N, then the old N give YYNN.
    target.edits.PasteRules(0, forms.rules);
    EXPECT_EQ(target.ConditionRows(), "YYNN/YNYN/");
    EXPECT_EQ(target.ActionRows(), "-XX-/----/----/");
    EXPECT_EQ(target.history.UndoCaption(), "Undo Paste rules");
    // The pasted block becomes the selection, here rules 1 to 2.
    ASSERT_TRUE(target.edits.SelectedRules());
    EXPECT_EQ(target.edits.SelectedRules()->first, 1);
    EXPECT_EQ(target.edits.SelectedRules()->last, 2);
    target.history.Undo();
    EXPECT_EQ(target.ConditionRows(), "YN/YN/");
}

TEST(PasteRules, OtherConditionsOrAMissingMarkedActionRefuse) {
    EditedTable source({"YYNN", "YNYN"}, {"X--X"});
    const std::string rules =
        source.edits.Copy(TableEdits::Matrix::Actions, CellArea{0, 0, 3, 0}).rules;
    // Only the first of the two condition rows is selected, which does not make up whole rules.
    const std::string cells =
        source.edits.Copy(TableEdits::Matrix::Conditions, CellArea{0, 0, 3, 0}).rules;

    EditedTable fewer({"YN"}, {"--"});
    EXPECT_FALSE(fewer.edits.CanPasteRules(rules));
    EXPECT_EQ(RefusalOf([&] { fewer.edits.PasteRules(0, rules); }),
              "Nothing was pasted: the rules on the clipboard come from a table with other "
              "conditions.");
    // The conditions match those of the source, so the refusal can only come from the action,
    // which rules 0 and 3 mark.
    EditedTable other({"YYNN", "YNYN"}, {"----"});
    other.document.table.mmoActions2.SetText("Something else");
    EXPECT_EQ(RefusalOf([&] { other.edits.PasteRules(0, rules); }),
              "Nothing was pasted: the rules on the clipboard mark the action \"Action 0\", which "
              "this table does not have.");
    EXPECT_FALSE(other.edits.CanPasteRules(cells)) << "part of the conditions is no whole rule";
    // A text that opens like a rules form but has nothing after its large number is answered with
    // false, not with an exception.
    EXPECT_FALSE(other.edits.CanPasteRules("Verilune rules 1\r\nC 99999999\r\n"));
    EXPECT_EQ(EditedTable::Rows(other.document.table.sgrActions), "----/");
}

struct RuleCase {
    const char* name;
    // Rules are counted from 0 and both ends belong to the range: {1, 2} is B and C in the table
    // below.
    RuleRange rules;
    std::function<void(TableEdits&, RuleRange)> edit;
    const char* conditions;
    const char* actions;
    const char* caption;
};

TEST(Rules, BlocksOfRulesMoveDuplicateAndGoTogetherWithTheirMarks) {
    const std::vector<RuleCase> cases = {
        {"delete several",
         {1, 2},
         [](TableEdits& e, RuleRange r) { e.DeleteRules(r); },
         "YN/YN/",
         "AD/",
         "Undo Delete rules"},
        {"delete one is Delete rule",
         {3, 3},
         [](TableEdits& e, RuleRange r) { e.DeleteRules(r); },
         "YYN/YNY/",
         "ABC/",
         "Undo Delete rule"},
        {"move left",
         {1, 2},
         [](TableEdits& e, RuleRange r) { e.MoveRulesLeft(r); },
         "YNYN/NYYN/",
         "BCAD/",
         "Undo Move rule left"},
        {"move right",
         {1, 2},
         [](TableEdits& e, RuleRange r) { e.MoveRulesRight(r); },
         "YNYN/YNNY/",
         "ADBC/",
         "Undo Move rule right"},
        {"duplicate",
         {0, 1},
         [](TableEdits& e, RuleRange r) { e.DuplicateRules(r); },
         "YYYYNN/YNYNYN/",
         "ABABCD/",
         "Undo Duplicate rule"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each rule carries a letter of its own, so the action row shows where every rule went.
        // Moving {1, 2} left takes ABCD to BCAD, and the condition columns must follow: the second
        // row, YNYN, becomes NYYN.
        EditedTable table({"YYNN", "YNYN"}, {"ABCD"});
        c.edit(table.edits, c.rules);
        EXPECT_EQ(table.ConditionRows(), c.conditions);
        EXPECT_EQ(table.ActionRows(), c.actions);
        EXPECT_EQ(table.history.UndoCaption(), c.caption);
        table.history.Undo();
        EXPECT_EQ(table.ConditionRows(), "YYNN/YNYN/");
        EXPECT_EQ(table.ActionRows(), "ABCD/");
    }
}

TEST(Rules, MovesPastTheEdgeChangeNothingAndTheBlockStaysSelected) {
    EditedTable table({"YYNN", "YNYN"}, {"ABCD"});
    // Rules 0 to 1 already touch the left edge and rule 3 the right one. Such a move must not add
    // a step to the history, or an undo would seem to do nothing.
    table.edits.MoveRulesLeft(RuleRange{0, 1});
    table.edits.MoveRulesRight(RuleRange{3, 3});
    EXPECT_FALSE(table.history.CanUndo());
    table.edits.MoveRulesRight(RuleRange{0, 1});
    ASSERT_TRUE(table.edits.SelectedRules());
    EXPECT_TRUE(*table.edits.SelectedRules() == (RuleRange{1, 2}));
    // The selection has followed the block to rules 1 to 2, so it can be handed straight to the
    // next move: ABCD becomes CABD, then CDAB.
    table.edits.MoveRulesRight(*table.edits.SelectedRules());
    EXPECT_EQ(table.ActionRows(), "CDAB/");
}

TEST(Rules, ReduceFollowsTheNewOrder) {
    // Y/X, N/-, then a second Y/X: moved next to the first, the pair merges first.
    EditedTable table({"YYN", "YNY"}, {"XX-"});
    // The order becomes Y/Y, N/Y, Y/N with the marks X, -, X.
    table.edits.MoveRulesLeft(RuleRange{2, 2});
    table.document.table.ReduceRules();
    // Y/Y and Y/N share their mark and merge into Y/-, although N/Y stands between them. The
    // merged rule takes the place of the later one, so N/Y now comes first.
    EXPECT_EQ(table.ConditionRows(), "NY/Y-/");
    EXPECT_EQ(table.ActionRows(), "-X/");
}

} // namespace
} // namespace verilune
