// Modified and the saved point through each kind of command, in the program as the user meets it:
// a command that changes a saved table leaves it modified, as one step that Undo takes back to
// the saved state, unmodified again; a command that changes nothing, or fails, leaves the
// document, Modified and the saved point as they were; New, Open and an import start over.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Workbench.h"
#include "table/history/DocumentHistory.h"

namespace verilune {
namespace {

using testing_support::RowsOf;
using testing_support::Workbench;
using Main = TfrmDecisionTableMain;

class SavedPoint : public Workbench {
protected:
    // Builds the table of the conditions and one action, types X into the rules given, and saves
    // it as t.dtf.
    void SaveTable(const std::string& conditions, const std::vector<int>& marked) {
        BuildTable(conditions, "a");
        for (const int rule : marked) {
            Type(rule);
        }
        platform.ChooseInSaveDialog(folder.File("t.dtf"));
        ASSERT_TRUE(Click(&Main::S1Click));
        ASSERT_FALSE(Table().Modified());
    }
    void Type(int rule) {
        Table().sgrActions.SetCurrent(rule, 0);
        Run([this] { Table().sgrActionsKeyPress('X'); });
    }
    std::vector<std::string> Document() {
        std::vector<std::string> rows = RowsOf(Table().sgrConditions);
        for (const std::string& row : RowsOf(Table().sgrActions)) {
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SavedPoint, AChangeIsOneStepAwayFromTheSavedStateAndNoChangeLeavesItSaved) {
    struct Case {
        const char* command;
        void (Main::*click)();
        const char* conditions;
        std::vector<int> marked;
        bool changes;
    };
    const Case cases[] = {
        {"Reduce", &Main::Reduce1Click, "A", {0, 1}, true},
        {"Reduce", &Main::Reduce1Click, "A", {0}, false},
        {"Reduce all", &Main::ReduceAll1Click, "A\r\nB", {0, 1, 2, 3}, true},
        {"Reduce all", &Main::ReduceAll1Click, "A", {0}, false},
        {"Minimize", &Main::Minimize1Click, "A\r\nB", {0, 1, 2, 3}, true},
        {"Minimize", &Main::Minimize1Click, "A", {0}, false}, // two exclusive rules already
        {"Add missing rules", &Main::AddMissingRules1Click, "A\r\nB", {}, true},
        {"Add missing rules", &Main::AddMissingRules1Click, "A", {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.changes ? ", changing" : ", changing nothing"));
        EndProgram();
        StartProgram();
        SaveTable(c.conditions, c.marked);
        if (c.click == &Main::AddMissingRules1Click && c.changes) {
            // A rule deleted and saved: its case is missing from the saved table.
            Table().sgrConditions.SetCurrent(0, 0);
            Run([this] { Table().Deleterule1Click(); });
            ASSERT_TRUE(Click(&Main::S1Click));
        }
        const std::vector<std::string> saved = Document();
        const std::string caption = History().UndoCaption();

        ASSERT_TRUE(Click(c.click));
        EXPECT_EQ(Table().Modified(), c.changes);
        if (!c.changes) {
            EXPECT_EQ(Document(), saved);
            EXPECT_EQ(History().UndoCaption(), caption); // no step of its own
            continue;
        }
        EXPECT_NE(Document(), saved);
        EXPECT_EQ(History().UndoCaption(), "Undo " + std::string(c.command));
        Click(&Main::Undo1Click);
        EXPECT_EQ(Document(), saved);
        EXPECT_FALSE(Table().Modified());
        Click(&Main::Redo1Click);
        EXPECT_TRUE(Table().Modified());
    }
}

// The saved point stays at the last save that succeeded: undoing back to it is unmodified.
TEST_F(SavedPoint, AFailedSaveLeavesModifiedAndTheSavedPointAsTheyWere) {
    SaveTable("A", {0});
    Type(1);
    const std::vector<std::string> changed = Document();

    platform.ChooseInSaveDialog(folder.File("missing/t.dtf"));
    EXPECT_FALSE(Click(&Main::Saveas1Click));
    std::filesystem::remove(folder.File("t.dtf"));
    std::filesystem::create_directory(folder.File("t.dtf")); // no file can replace a folder
    EXPECT_FALSE(Click(&Main::S1Click));

    EXPECT_EQ(platform.errors.size(), 2u);
    EXPECT_EQ(Document(), changed);
    EXPECT_TRUE(Table().Modified());
    EXPECT_EQ(History().UndoCaption(), "Undo typing");
    Click(&Main::Undo1Click);
    EXPECT_FALSE(Table().Modified());
}

TEST_F(SavedPoint, AFailedOpenLeavesTheDocumentModifiedAndItsHistory) {
    SaveTable("A", {0});
    Type(1);
    const std::vector<std::string> changed = Document();
    const std::string cases[] = {folder.File("missing.dtf"),
                                 WriteFile("broken.dtf", "no table in here\r\n")};
    for (const std::string& file : cases) {
        SCOPED_TRACE(file);
        platform.AnswerSaveQuestion(SaveAnswer::No);
        platform.ChooseInOpenDialog(file);
        EXPECT_FALSE(Click(&Main::Open1Click));
        EXPECT_EQ(Document(), changed);
        EXPECT_TRUE(Table().Modified());
        EXPECT_EQ(History().UndoCaption(), "Undo typing");
    }
    EXPECT_EQ(platform.errors.size(), 2u);
    Click(&Main::Undo1Click);
    EXPECT_FALSE(Table().Modified());
}

// New and Open start at a saved state, an import at an unsaved one, with nothing to undo; the
// first edit after them is undone back to that state.
TEST_F(SavedPoint, NewOpenAndImportStartTheHistoryAtTheirDocument) {
    SaveTable("A", {0});
    const std::string plan = WriteFile("plan.btt", testing_support::DiscountPlan);
    struct Case {
        const char* command;
        void (Main::*click)();
        std::string file;
        bool saved;
    };
    const Case cases[] = {
        {"New", &Main::New1Click, "", true},
        {"Open", &Main::Open1Click, folder.File("t.dtf"), true},
        {"Import", &Main::fromcorvale1Click, plan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        BuildTable("A\r\nB", "a");
        Type(2);
        ASSERT_TRUE(Table().Modified());
        platform.AnswerSaveQuestion(SaveAnswer::No);
        if (!c.file.empty()) {
            platform.ChooseInOpenDialog(c.file);
        }
        ASSERT_TRUE(Click(c.click));
        EXPECT_EQ(Table().Modified(), !c.saved);
        EXPECT_FALSE(History().CanUndo());
        if (c.click == &Main::New1Click) {
            BuildTable("A", "a");
        }
        Type(1);
        EXPECT_TRUE(Table().Modified());
        Click(&Main::Undo1Click);
        EXPECT_EQ(Table().Modified(), !c.saved);
    }
    EXPECT_TRUE(platform.AllAnswersUsed());
}

} // namespace
} // namespace verilune
