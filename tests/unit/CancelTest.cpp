// A Cancel of a long command, at whatever point it comes, leaves the document, the history and
// every file as they were; Reduce all alone keeps the passes it has done, as one step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CancelChecks.h"
#include "support/Workbench.h"
#include "table/FormDecisionTable.h"
#include "table/TableDraft.h"
#include "table/history/DocumentHistory.h"

namespace verilune {
namespace {

using testing_support::DocumentText;
using testing_support::FolderContents;
using testing_support::ReadBytes;
using testing_support::Workbench;

// The points at which the user clicks Cancel: the first check the work makes, later ones, and
// after its last.
const int StopPoints[] = {1, 2, 3, 5, 8, 1000};

class Cancel : public Workbench, public testing::WithParamInterface<int> {
protected:
    // Six conditions whose two actions hang on the first two: Reduce all merges in four passes.
    void SetUp() override {
        BuildTable("A\r\nB\r\nC\r\nD\r\nE\r\nF", "a\r\nb");
        StringGrid& actions = Table().sgrActions;
        for (int rule = 0; rule < actions.ColCount(); ++rule) {
            actions.SetCell(rule, 0, (rule & 1) != 0 ? "X" : "-");
            actions.SetCell(rule, 1, (rule & 2) != 0 ? "X" : "-");
        }
        file_ = folder.File("plan.dtf");
        platform.ChooseInSaveDialog(file_);
        Click(&TfrmDecisionTableMain::Saveas1Click);
        ASSERT_FALSE(Table().Modified());
        // An unsaved change, so that a save has something to write.
        Table().sgrActions.SetCurrent(0, 0);
        Run([this] { Table().sgrActionsKeyPress('X'); });
        ASSERT_TRUE(Table().Modified());
        document_ = DocumentText(Table());
        fileBytes_ = ReadBytes(file_);
        folderContents_ = FolderContents(folder.Path());
        undoCaption_ = History().UndoCaption();
    }

    void ExpectNothingChanged() {
        EXPECT_EQ(DocumentText(Table()), document_);
        EXPECT_TRUE(Table().Modified());
        EXPECT_EQ(History().UndoCaption(), undoCaption_);
        EXPECT_EQ(Main().CurrentFileName, file_);
        EXPECT_EQ(ReadBytes(file_), fileBytes_);
        EXPECT_EQ(FolderContents(folder.Path()), folderContents_);
        EXPECT_TRUE(platform.errors.empty());
    }

    std::string file_;
    std::string document_;
    std::string fileBytes_;
    std::vector<std::string> folderContents_;
    std::string undoCaption_;
};

TEST_P(Cancel, ReduceChangesNothing) {
    platform.stopAtCheck = GetParam();
    Click(&TfrmDecisionTableMain::Reduce1Click);
    ExpectNothingChanged();
}

TEST_P(Cancel, MinimizeChangesNothingAndTellsNothing) {
    platform.stopAtCheck = GetParam();
    Click(&TfrmDecisionTableMain::Minimize1Click);
    ExpectNothingChanged();
    EXPECT_TRUE(platform.messages.empty());
}

// A save checks for a stop after each matrix row (eight here); a Cancel after the last comes
// too late: the file is then written whole, and saved.
constexpr int SaveChecks = 8;

TEST_P(Cancel, SaveWritesNothingAndLeavesTheOldFileWhole) {
    platform.stopAtCheck = GetParam();
    Click(&TfrmDecisionTableMain::S1Click);
    if (GetParam() <= SaveChecks) {
        ExpectNothingChanged();
    } else {
        EXPECT_NE(ReadBytes(file_), fileBytes_);
        EXPECT_FALSE(Table().Modified());
    }
}

TEST_P(Cancel, SaveAsCreatesNoFileAndKeepsTheName) {
    platform.stopAtCheck = GetParam();
    const std::string copy = folder.File("copy.dtf");
    platform.ChooseInSaveDialog(copy);
    Click(&TfrmDecisionTableMain::Saveas1Click);
    if (GetParam() <= SaveChecks) {
        ExpectNothingChanged();
    } else {
        EXPECT_EQ(Main().CurrentFileName, copy);
        EXPECT_FALSE(Table().Modified());
    }
}

TEST_P(Cancel, OpenChangesNothing) {
    const std::vector<std::string> recent = Main().MRUManager1.Names();
    const std::string other = WriteFile("other.dtf", ReadBytes(file_));
    folderContents_ = FolderContents(folder.Path());
    platform.stopAtCheck = GetParam();
    platform.ChooseInOpenDialog(other);
    platform.AnswerSaveQuestion(SaveAnswer::No);
    Click(&TfrmDecisionTableMain::Open1Click);
    ExpectNothingChanged();
    EXPECT_EQ(Main().MRUManager1.Names(), recent);
}

// Reduce all stopped after k passes holds what k passes of Reduce make, as one step.
TEST_P(Cancel, ReduceAllKeepsThePassesDone) {
    const int stopAt = GetParam();
    std::string expected;
    {
        TableDraft draft(Table(), Conditions(), Actions());
        int rules = draft.Table().sgrConditions.ColCount();
        for (int pass = 0; pass < stopAt; ++pass) {
            draft.Table().ReduceRules();
            if (draft.Table().sgrConditions.ColCount() == rules) {
                break;
            }
            rules = draft.Table().sgrConditions.ColCount();
        }
        expected = DocumentText(draft.Table());
    }
    platform.stopAtCheck = stopAt;
    Click(&TfrmDecisionTableMain::ReduceAll1Click);
    EXPECT_EQ(DocumentText(Table()), expected);
    EXPECT_EQ(History().UndoCaption(), "Undo Reduce all");
    Click(&TfrmDecisionTableMain::Undo1Click);
    ExpectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(AtEveryPoint, Cancel, testing::ValuesIn(StopPoints));

} // namespace
} // namespace verilune
