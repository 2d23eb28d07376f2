// Undo and Redo through the commands: every change to the document can be taken back, as one
// step each, and Modified follows the history.

#include <gtest/gtest.h>

#include <string>

#include "support/Workbench.h"
#include "table/history/DocumentHistory.h"

namespace verilune {
namespace {

using testing_support::RowText;
using testing_support::Workbench;

// Shared helpers for undo tests that drive the form through its own handlers. The two readers
// return text from row 0 only, one character per rule column, so a string's length also shows how
// many rules there are.
class UndoCommands : public Workbench {
protected:
    std::string Marks() { return RowText(Table().sgrActions, 0, Table().sgrActions.ColCount()); }
    std::string Rules() {
        return RowText(Table().sgrConditions, 0, Table().sgrConditions.ColCount());
    }
    // The key handler gets only the key, so the target cell must be made current first. The rule
    // is the column, and row 0 is the first action.
    void Type(int rule, char key) {
        Table().sgrActions.SetCurrent(rule, 0);
        Run([&] { Table().sgrActionsKeyPress(key); });
    }
};

TEST_F(UndoCommands, EveryEditIsOneStepNamedInTheCaptions) {
    EXPECT_FALSE(History().CanUndo());
    // Building the table is itself a step. Two conditions give 2 x 2 = 4 rules.
    BuildTable("A\r\nB", "a");
    EXPECT_EQ(History().UndoCaption(), "Undo DecisionTable");
    Type(0, 'X');
    Type(1, 'X');
    EXPECT_EQ(History().UndoCaption(), "Undo typing");
    // The four rules fall to two: the pair marked X becomes one rule and the unmarked pair the
    // other, so row 0 reads YN.
    Click(&TfrmDecisionTableMain::Reduce1Click);
    EXPECT_EQ(History().UndoCaption(), "Undo Reduce");
    EXPECT_EQ(Rules(), "YN");
    // Deleterule1Click takes no argument, so the current column picks the rule. Column 1 goes and
    // one rule is left.
    Table().sgrConditions.SetCurrent(1, 0);
    Run([&] { Table().Deleterule1Click(); });
    EXPECT_EQ(History().UndoCaption(), "Undo Delete rule");

    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(Rules(), "YN");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 2);
    EXPECT_EQ(History().RedoCaption(), "Redo Delete rule");
    // Taking back Reduce must restore the marks as well as the four columns.
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(Table().sgrConditions.ColCount(), 4);
    EXPECT_EQ(Marks(), "XX--");
    // Two clicks, because each typed X is a step of its own even though both carry the same
    // caption.
    Click(&TfrmDecisionTableMain::Undo1Click);
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(Marks(), "----");
    // The fifth undo takes back the table itself. With nothing left to undo, the caption loses its
    // step name.
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(History().UndoCaption(), "Undo");
    EXPECT_FALSE(Table().Modified());

    // Five steps to repeat: build, X, X, Reduce and Delete rule. They end at the single rule left
    // by the deletion.
    for (int step = 0; step < 5; ++step) {
        Click(&TfrmDecisionTableMain::Redo1Click);
    }
    EXPECT_EQ(Table().sgrConditions.ColCount(), 1);
    EXPECT_EQ(History().RedoCaption(), "Redo");
}

TEST_F(UndoCommands, ModifiedFollowsTheSavedState) {
    BuildTable("A", "a");
    Type(0, 'X');
    platform.ChooseInSaveDialog(folder.File("t.dtf"));
    Click(&TfrmDecisionTableMain::S1Click);
    EXPECT_FALSE(Table().Modified());
    Type(1, 'X');
    EXPECT_TRUE(Table().Modified());
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_FALSE(Table().Modified());
    EXPECT_TRUE(RequestClose()); // nothing to ask about
    // This undo goes back past the save, so the document differs from the file again. Redo returns
    // to the saved point and clears the flag.
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_TRUE(Table().Modified());
    Click(&TfrmDecisionTableMain::Redo1Click);
    EXPECT_FALSE(Table().Modified());
}

TEST_F(UndoCommands, TheSameMarkTypedAgainModifiesASavedTableWithoutAStep) {
    BuildTable("A", "a");
    Type(0, 'X');
    platform.ChooseInSaveDialog(folder.File("t.dtf"));
    Click(&TfrmDecisionTableMain::S1Click);
    ASSERT_FALSE(Table().Modified());
    Type(0, 'X');
    EXPECT_TRUE(Table().Modified());
    EXPECT_EQ(History().UndoCaption(), "Undo typing"); // still the first X: no step of its own
    EXPECT_EQ(Marks(), "X-");
}

TEST_F(UndoCommands, NewOpenAndImportStartANewHistory) {
    BuildTable("A", "a");
    Type(0, 'X');
    // The saved file is what Open1Click reads back further down.
    platform.ChooseInSaveDialog(folder.File("t.dtf"));
    Click(&TfrmDecisionTableMain::S1Click);
    Click(&TfrmDecisionTableMain::New1Click);
    EXPECT_FALSE(History().CanUndo());

    platform.ChooseInOpenDialog(folder.File("t.dtf"));
    Click(&TfrmDecisionTableMain::Open1Click);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(Table().Modified());

    platform.ChooseInOpenDialog(WriteFile("plan.btt", testing_support::DiscountPlan));
    Click(&TfrmDecisionTableMain::fromcorvale1Click);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_TRUE(Table().Modified()); // an import is no file of ours
}

TEST_F(UndoCommands, TheDoubleClickEditsAreTakenBackWithTheirEditorText) {
    BuildTable("A", "a");
    Type(1, 'X');
    // The second condition doubles the rules from 2 to 4. Undo has to bring back the columns, the
    // mark in column 1 and the text in both memos, where only the main form's copy ends with a
    // line break.
    EditConditions("A\r\nB");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 4);
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(Table().sgrConditions.ColCount(), 2);
    EXPECT_EQ(Table().mmoConditions2.Text(), "A\r\n");
    EXPECT_EQ(Conditions().mmoConditions.Text(), "A");
    EXPECT_EQ(Marks(), "-X");
}

TEST_F(UndoCommands, ReduceAllAndMinimizeAreOneStepEach) {
    BuildTable("A\r\nB\r\nC", "a");
    // With the same mark on all 2^3 = 8 rules, no condition matters, so both commands can get down
    // to one rule.
    for (int rule = 0; rule < 8; ++rule) {
        Type(rule, 'X');
    }
    const std::string before = Rules();
    Click(&TfrmDecisionTableMain::ReduceAll1Click);
    EXPECT_EQ(Table().sgrConditions.ColCount(), 1);
    EXPECT_EQ(History().UndoCaption(), "Undo Reduce all");
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(Rules(), before);

    Click(&TfrmDecisionTableMain::Minimize1Click);
    EXPECT_EQ(Table().sgrConditions.ColCount(), 1);
    EXPECT_EQ(History().UndoCaption(), "Undo Minimize");
    // Reading back() from an empty container is undefined, so the test must end here if no message
    // came.
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back(),
              "Minimize saved 7 of 8 rules. No exclusive table (rules that never overlap) with "
              "fewer rules takes the same actions.");
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(Rules(), before);
}

TEST_F(UndoCommands, ReduceAllStopsWhenTheProgressSaysSo) {
    BuildTable("A\r\nB\r\nC", "a");
    for (int rule = 0; rule < 8; ++rule) {
        Type(rule, 'X');
    }
    platform.stopAtCheck = 1;
    Click(&TfrmDecisionTableMain::ReduceAll1Click);
    // A stopped run keeps the merging done so far: 8 rules became 4, not the single rule a full
    // run reaches.
    EXPECT_EQ(Table().sgrConditions.ColCount(), 4);
    ASSERT_FALSE(platform.longWorks.empty());
    EXPECT_EQ(platform.longWorks.back(), "Reducing the table...");
}

TEST_F(UndoCommands, TextTypedOnAPageKeepsTheDocumentModifiedWhateverIsUndone) {
    BuildTable("A", "a");
    Type(0, 'X');
    Run([&] { Main().PageTextTyped(); });
    // Undoing the X and the table would otherwise leave Modified false, as in the first test. The
    // page text alone keeps it true.
    Click(&TfrmDecisionTableMain::Undo1Click);
    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_TRUE(Table().Modified());
}

} // namespace
} // namespace verilune
