/*
 * Runs the page's own handlers for the editors, typing, rule deletion and scrolling, and checks
 * what they leave in the table. What happens inside a modal editor is scripted on the platform
 * before the handler starts, and a refusal is read from the platform's errors afterwards. A rule
 * is one column across both matrices, so an edit of the conditions is checked against the action
 * marks too. Two paths matter: an edit that keeps the number of conditions keeps the rules, and
 * one that changes it builds them anew.
 */
#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::RowsOf;
using testing_support::Workbench;

class Editing : public Workbench {
public:
    // Two conditions, one action marked "X" in rules 0 and 1, the table clean.
    Editing() {
        // Gives the rules YYNN over YNYN and the action row "----", which the two typed marks turn
        // into "XX--". MarkSaved comes last so that Modified reports only what the test itself
        // does.
        BuildTable("A\r\nB", "Act");
        Type(0, 'X');
        Type(1, 'X');
        Table().MarkSaved();
    }

    // The handler writes to the current cell, so the cell has to be chosen first. The row is fixed
    // at 0.
    void Type(int col, char key) {
        Table().sgrActions.SetCurrent(col, 0);
        Run([&] { Table().sgrActionsKeyPress(key); });
    }
    // The current column of the conditions matrix picks the rule that leaves both matrices.
    void DeleteRule(int col) {
        Table().sgrConditions.SetCurrent(col, 0);
        Run([this] { Table().Deleterule1Click(); });
    }
};

TEST_F(Editing, TheConditionsEditorOpensOnTheTableCopyAndRebuildsTheMatrix) {
    Conditions().mmoCondVars.SetText("a\r\nb");
    std::string shownInEditor;
    // Runs while the editor is open, so it can read what the editor was given before it types a
    // third condition.
    platform.WhileModal([&] {
        shownInEditor = Conditions().mmoConditions.Text();
        Conditions().mmoConditions.SetText("A\r\nB\r\nC");
    });
    Run([&] { Table().mmoConditions2DblClick(); });

    EXPECT_EQ(platform.modalForms, std::vector<ModalForm>{ModalForm::Conditions});
    EXPECT_EQ(shownInEditor, "A\r\nB\r\n");
    // The text comes back as typed, without the line break that SetConditionTexts adds.
    EXPECT_EQ(Table().mmoConditions2.Text(), "A\r\nB\r\nC");
    EXPECT_EQ(RowsOf(Table().sgrConditions),
              (std::vector<std::string>{"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}));
    // The marks stay by column; the new columns show what they held, here nothing.
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"XX--...."});
    EXPECT_EQ(Conditions().mmoCondVars.Text(), "a\r\nb");
    EXPECT_TRUE(Table().Modified());
}

// Rewording leaves the rules alone: a deleted rule stays deleted, a merged one merged, and the
// marks stay with their rules. Blank lines go, as a build removes them.
TEST_F(Editing, RewordingTheConditionsKeepsTheRulesAndTheirMarks) {
    DeleteRule(0);
    Table().MarkSaved();
    // Two conditions remain once the blank line is gone, as many as the matrix has rows, so its
    // three columns stay instead of going back to four.
    EditConditions("Member\r\n\r\nBig order\r\n");
    EXPECT_EQ(Table().mmoConditions2.Lines(), (std::vector<std::string>{"Member", "Big order"}));
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YNN", "NYN"}));
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"X--"});
    EXPECT_TRUE(Table().Modified());

    Run([this] { Table().ReduceRules(); });
    // Compared with itself after the rewording, so the test does not depend on how the rules were
    // merged.
    const std::vector<std::string> reduced = RowsOf(Table().sgrConditions);
    EditConditions("A\r\nB");
    EXPECT_EQ(RowsOf(Table().sgrConditions), reduced);
}

TEST_F(Editing, ClosingTheConditionsEditorUnchangedKeepsDeletedRulesDeleted) {
    DeleteRule(0);
    Table().MarkSaved();
    // This is the text the editor opens with. The three rules stay, yet closing the editor still
    // marks the table as modified.
    EditConditions("A\r\nB\r\n");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 3);
    EXPECT_EQ(Table().sgrActions.ColCount(), 3);
    EXPECT_TRUE(Table().Modified());
}

// Another number of conditions builds every rule anew, as before.
TEST_F(Editing, AnotherNumberOfConditionsRebuildsTheRules) {
    DeleteRule(0);
    // One condition gives 2^1 = 2 rules, and the action matrix is cut from three columns to match.
    EditConditions("A");
    EXPECT_EQ(RowsOf(Table().sgrConditions), std::vector<std::string>{"YN"});
    EXPECT_EQ(Table().sgrActions.ColCount(), 2);
}

TEST_F(Editing, RewordingTheActionsKeepsTheActionMatrix) {
    DeleteRule(3);
    // Makes the action matrix wider than the three rules left. Resizing it to the conditions would
    // give three columns, so finding five afterwards shows that it was not touched.
    Table().sgrActions.SetColCount(5);
    EditActions("Give discount");
    EXPECT_EQ(Table().mmoActions2.Text(), "Give discount");
    EXPECT_EQ(Table().sgrActions.ColCount(), 5);
    EXPECT_EQ(Table().sgrActions.Cell(1, 0), "X");
    EXPECT_TRUE(Table().Modified());
}

TEST_F(Editing, MoreThanTwentyConditionsChangeNothing) {
    std::string conditions;
    for (int i = 0; i < 21; ++i) {
        conditions += "C" + std::to_string(i) + "\r\n";
    }
    EditConditions(conditions);
    EXPECT_EQ(platform.errors,
              std::vector<std::string>{"A decision table can have at most 20 conditions."});
    // The refused text reaches neither the table's copy nor the matrices, and the table does not
    // count as changed.
    EXPECT_EQ(Table().mmoConditions2.Text(), "A\r\nB\r\n");
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YYNN", "YNYN"}));
    EXPECT_FALSE(Table().Modified());
}

TEST_F(Editing, RemovingEveryConditionLeavesOneRule) {
    // Only blanks, so no condition remains and 2^0 = 1 rule is left in both matrices.
    EditConditions(" \r\n\t");
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 1);
    EXPECT_EQ(Table().sgrActions.ColCount(), 1);
}

TEST_F(Editing, TheActionsEditorSizesTheActionMatrixFromItsLines) {
    struct Case {
        const char* text;
        int rows;
    };
    // One line break at the end closes the last line and adds no row; a second one adds an empty
    // line and so a third row.
    const Case cases[] = {{"Act\r\nMore", 2}, {"Act\r\nMore\r\n", 2}, {"Act\r\nMore\r\n\r\n", 3}};
    // Leaves three rules, so the width checked below must come from the present conditions matrix
    // and not from 2^2 = 4.
    DeleteRule(3);
    for (const Case& c : cases) {
        EditActions(c.text);
        EXPECT_EQ(Table().mmoActions2.Text(), c.text);
        EXPECT_EQ(Table().sgrActions.RowCount(), c.rows) << c.text;
        EXPECT_EQ(Table().sgrActions.ColCount(), 3) << c.text;
    }
    EXPECT_EQ(Table().sgrActions.Cell(1, 0), "X");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 3);
    EXPECT_TRUE(Table().Modified());
    EXPECT_EQ(platform.modalForms.size(), 3u);
}

TEST_F(Editing, TheActionsEditorOpensOnTheTableCopyAndKeepsTheStatements) {
    // The editor replaces this text with the table's copy when it opens. The statements are not
    // replaced and must come through unchanged.
    Actions().mmoActionDescs.SetText("typed on the page");
    Actions().mmoActionStatements.SetText("Act()");
    std::string shownInEditor;
    platform.WhileModal([&] { shownInEditor = Actions().mmoActionDescs.Text(); });
    Run([&] { Table().mmoActions2DblClick(); });
    EXPECT_EQ(shownInEditor, "Act\r\n");
    EXPECT_EQ(platform.modalForms, std::vector<ModalForm>{ModalForm::Actions});
    EXPECT_EQ(Actions().mmoActionStatements.Text(), "Act()");
}

TEST_F(Editing, TypingStoresTheCharacterInTheCurrentCellOnly) {
    // Letters keep their case, and a byte above 0x7F is stored too, although it is negative where
    // char is signed.
    const std::pair<char, const char*> cases[] = {
        {'x', "x"}, {'Q', "Q"}, {'-', "-"}, {'\xE9', "\xE9"}};
    for (const auto& [key, stored] : cases) {
        Table().MarkSaved();
        Type(2, key);
        EXPECT_EQ(Table().sgrActions.Cell(2, 0), stored);
        EXPECT_TRUE(Table().Modified());
    }
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"XX\xE9-"});

    Table().MarkSaved();
    // The cell already holds X; typing the same mark again still counts as a change.
    Type(0, 'X');
    EXPECT_TRUE(Table().Modified());
}

TEST_F(Editing, ControlCharactersAreIgnored) {
    // These codes all lie below 0x20. Backspace is among them, so it does not empty a cell either.
    for (const char key : {'\0', '\b', '\t', '\n', '\r', '\x1B', '\x1F'}) {
        Type(0, key);
        EXPECT_EQ(Table().sgrActions.Cell(0, 0), "X") << int(key);
        EXPECT_FALSE(Table().Modified()) << int(key);
    }
}

TEST_F(Editing, DeleteRuleRemovesTheCurrentColumnFromBothMatrices) {
    DeleteRule(1);
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YNN", "YYN"}));
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"X--"});
    // The current cell keeps its column number and so stands on the rule that moved up. After the
    // last column goes, below, it steps back from 2 to 1.
    EXPECT_EQ(Table().sgrConditions.Col(), 1);
    EXPECT_TRUE(Table().Modified());

    DeleteRule(2);
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YN", "YY"}));
    EXPECT_EQ(Table().sgrConditions.Col(), 1);
    EXPECT_EQ(Table().sgrActions.ColCount(), 2);
}

TEST_F(Editing, DeleteRuleTakesTheCurrentColumnNotTheOneClicked) {
    // The fixture's typing left the action matrix at column 1, so losing column 2 also shows which
    // matrix decides.
    Table().sgrConditions.SetCurrent(2, 1);
    // The right click on column 3 that opens the menu does not move the current cell.
    Run([this] { Table().Deleterule1Click(); });
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YYN", "YNN"}));
}

TEST_F(Workbench, DeleteRuleOnASingleNeverWiderColumnEmptiesIt) {
    BuildTable("", "");
    // A matrix keeps at least one column, so deleting the only rule empties its cells, shown as
    // ".", instead of removing it.
    Run([this] { Table().Deleterule1Click(); });
    EXPECT_EQ(RowsOf(Table().sgrConditions), std::vector<std::string>{"."});
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"."});
}

TEST_F(Workbench, TheMatricesScrollSidewaysTogether) {
    // Five conditions give 32 columns, which leaves room to scroll to 10 and 20.
    BuildTable("A\r\nB\r\nC\r\nD\r\nE", "Act");
    Table().sgrActions.SetLeftCol(10);
    Run([this] { Table().sgrActionsTopLeftChanged(); });
    EXPECT_EQ(Table().sgrConditions.LeftCol(), 10);

    Table().sgrConditions.SetLeftCol(20);
    Run([this] { Table().sgrConditionsTopLeftChanged(); });
    EXPECT_EQ(Table().sgrActions.LeftCol(), 20);
    EXPECT_FALSE(Table().Modified());
}

} // namespace
} // namespace verilune
