// A Cancel of a long command, at whatever point it comes, leaves the document, the history and
// every file as they were; Reduce all alone keeps the passes it has done, as one step.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CancelChecks.h"
#include "support/Workbench.h"
#include "table/FormDecisionTable.h"
#include "table/TableDraft.h"
#include "table/history/DocumentHistory.h"
#include "table/minimize/Minimize.h"
#include "units/WorkProgress.h"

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

TEST_P(Cancel, AddMissingRulesChangesNothingAndTellsNothing) {
    Table().sgrConditions.SetCurrent(5, 0);
    Run([this] { Table().Deleterule1Click(); });
    document_ = DocumentText(Table());
    undoCaption_ = History().UndoCaption();
    ASSERT_EQ(undoCaption_, "Undo Delete rule");
    platform.stopAtCheck = GetParam();
    Click(&TfrmDecisionTableMain::AddMissingRules1Click);
    ExpectNothingChanged();
    EXPECT_EQ(Main().TakeStatusMessage(), "");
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

// Minimize's exact search (up to ten conditions) on a table it needs a while for: eight
// conditions, one action marked in a scattered pattern, so that the search has many nodes to
// visit before it can prove its cover.
class CancelSearch : public Workbench, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BuildTable("A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH", "a");
        StringGrid& actions = Table().sgrActions;
        for (int rule = 0; rule < actions.ColCount(); ++rule) {
            const std::uint32_t scattered = static_cast<std::uint32_t>(rule) * 2654435761u;
            actions.SetCell(rule, 0, (scattered >> 13) % 3 == 0 ? "X" : "-");
        }
    }
};

// Answers true from the given check on, and counts the checks after that.
class StopFromCheck : public WorkProgress {
public:
    explicit StopFromCheck(int stopAt) : stopAt_(stopAt) {}
    void Report(double, const std::string&) override {}
    bool StopRequested() const override {
        const bool stop = ++checks_ >= stopAt_;
        checksAfterStop_ += stop ? 1 : 0;
        return stop;
    }
    int ChecksAfterStop() const { return checksAfterStop_; }

private:
    int stopAt_;
    mutable int checks_ = 0;
    mutable int checksAfterStop_ = 0;
};

// Without the stop, the search proves its cover, however late the stop would come.
TEST_F(CancelSearch, UnstoppedTheSearchProvesItsCover) {
    StopFromCheck never(std::numeric_limits<int>::max());
    const MinimizeResult result = Minimize(Table(), {std::chrono::minutes(30), &never});
    EXPECT_TRUE(result.proven);
}

// Asked to stop, it ends at once, unproven: nothing of the search runs on after the stop but
// the one look of the Reduce passes, which then do not start.
TEST_P(CancelSearch, TheSearchEndsUnprovenSoonAfterTheStop) {
    StopFromCheck stop(GetParam());
    const MinimizeResult result = Minimize(Table(), {std::chrono::minutes(30), &stop});
    EXPECT_FALSE(result.proven);
    EXPECT_EQ(stop.ChecksAfterStop(), 2);
}

TEST_P(CancelSearch, MinimizeStoppedInItsSearchChangesNothingAndTellsNothing) {
    const std::string document = DocumentText(Table());
    const std::string undoCaption = History().UndoCaption();
    platform.stopAtCheck = GetParam();
    Click(&TfrmDecisionTableMain::Minimize1Click);
    EXPECT_EQ(DocumentText(Table()), document);
    EXPECT_EQ(History().UndoCaption(), undoCaption);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.errors.empty());
}

// The search looks at the stop at every node: well past a hundred looks on this table.
const int SearchStopPoints[] = {1, 2, 3, 5, 8, 100};

INSTANTIATE_TEST_SUITE_P(AtEveryPoint, CancelSearch, testing::ValuesIn(SearchStopPoints));

} // namespace
} // namespace verilune
