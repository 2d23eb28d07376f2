// Nothing the user typed or made is dropped without a question, and commands that have nothing
// to work on change nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::ReadBytes;
using testing_support::RowsOf;
using testing_support::Workbench;
using Main = TfrmDecisionTableMain;

class UnaskedDrop : public Workbench {
public:
    // Types into one of the page's text boxes, as the widget reports it.
    void Type(TextList& box, const std::string& text) {
        box.SetText(box.Text() + text);
        Run([this] { Main().PageTextTyped(); });
    }
};

// Typing on either page, in any of its four boxes, before or after a table was built, is unsaved
// work: Exit, New and Open ask first.
TEST_F(UnaskedDrop, TextTypedOnThePagesIsAChangeTheSavePromptAsksAbout) {
    const std::string table = WriteFile("a.dtf", testing_support::TableFileText("A", "X-"));
    const std::vector<std::function<TextList&()>> boxes = {
        [this]() -> TextList& { return Conditions().mmoConditions; },
        [this]() -> TextList& { return Conditions().mmoCondVars; },
        [this]() -> TextList& { return Actions().mmoActionDescs; },
        [this]() -> TextList& { return Actions().mmoActionStatements; },
    };
    for (const auto& box : boxes) {
        if (Table().Modified()) {
            platform.AnswerSaveQuestion(SaveAnswer::No);
        }
        Click(&Main::New1Click);
        platform.questions.clear();
        Type(box(), "typed");
        EXPECT_TRUE(Table().Modified());
        platform.AnswerSaveQuestion(SaveAnswer::Cancel);
        EXPECT_FALSE(RequestClose());
        platform.AnswerSaveQuestion(SaveAnswer::Cancel);
        Click(&Main::New1Click);
        platform.ChooseInOpenDialog(table);
        platform.AnswerSaveQuestion(SaveAnswer::Cancel);
        Click(&Main::Open1Click);
        EXPECT_EQ(platform.questions.size(), 3u);
        EXPECT_EQ(box().Text(), "typed");
    }
    // After a build, too: a variable typed is saved with the table.
    platform.AnswerSaveQuestion(SaveAnswer::No);
    Click(&Main::New1Click);
    BuildTable("A", "B");
    Type(Conditions().mmoCondVars, "IsA");
    platform.AnswerSaveQuestion(SaveAnswer::Cancel);
    EXPECT_FALSE(RequestClose());
    EXPECT_TRUE(platform.AllAnswersUsed());
}

// Text that a command puts on the pages is no change of the user's.
TEST_F(UnaskedDrop, TextACommandPutsOnThePagesIsNoChange) {
    const std::string table = WriteFile("a.dtf", testing_support::TableFileText("A", "X-"));
    platform.ChooseInOpenDialog(table);
    Click(&Main::Open1Click);
    Click(&Main::New1Click);
    EXPECT_FALSE(Table().Modified());
    EXPECT_TRUE(platform.questions.empty());
}

// Saving before any table was built writes the table that DecisionTable would build from what
// was typed, and leaves the pages as they are.
TEST_F(UnaskedDrop, YesBeforeAnyTableWasBuiltSavesWhatWasTyped) {
    Type(Conditions().mmoConditions, "Member\r\nBig order");
    Type(Conditions().mmoCondVars, "IsMember\r\nIsBig");
    Type(Actions().mmoActionDescs, "Discount");
    const std::string path = folder.File("typed.dtf");
    platform.AnswerSaveQuestion(SaveAnswer::Yes);
    platform.ChooseInSaveDialog(path);
    EXPECT_TRUE(RequestClose());
    EXPECT_FALSE(Table().Modified());
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Table().mmoConditions2.Text(), "");

    platform.ChooseInOpenDialog(path);
    Click(&Main::Open1Click);
    EXPECT_EQ(Table().mmoConditions2.Text(), "Member\r\nBig order\r\n");
    EXPECT_EQ(Conditions().mmoCondVars.Text(), "IsMember\r\nIsBig\r\n");
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YYNN", "YNYN"}));
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"----"});
    EXPECT_TRUE(platform.errors.empty());
}

// Before any table was built the start-up matrices hold no rules: Reduce changes nothing, so
// Exit asks nothing.
TEST_F(UnaskedDrop, ReduceAtStartUpChangesNothing) {
    Click(&Main::Reduce1Click);
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(Table().sgrConditions.ColCount(), 5);
    EXPECT_EQ(Table().sgrActions.ColCount(), 5);
    EXPECT_FALSE(Table().Modified());
    EXPECT_TRUE(RequestClose());
    EXPECT_TRUE(platform.questions.empty());
}

// The export chooses its file in a dialog that takes a new name and asks before it replaces an
// existing file: the save dialog, on the open dialog's remembered settings.
TEST_F(UnaskedDrop, TheExportChoosesItsFileAsASaveDoes) {
    const std::string table = WriteFile("plan.dtf", testing_support::TableFileText("A", "X-"));
    platform.ChooseInOpenDialog(table);
    Click(&Main::Open1Click);
    platform.ChooseInSaveDialog(folder.File("new.html"));
    Click(&Main::tohtml1Click);
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].fileName, folder.File("plan.html"));
    EXPECT_EQ(platform.saveDialogs[0].defaultExt, "html");
    EXPECT_EQ(Main().OpenDialog1.fileName, folder.File("new.html"));
    EXPECT_NE(ReadBytes(folder.File("new.html")).find("<td>A</td>"), std::string::npos);
    EXPECT_EQ(platform.openDialogs.size(), 1u);
}

// The program ended by a signal keeps a modified table in the recovery file; the next start
// offers it.
class Recovery : public UnaskedDrop {
public:
    Recovery() { platform.recoveryFileName = RecoveryFile(); }
    std::string RecoveryFile() const { return folder.File("data") + "/recovery.dtf"; }
    bool RecoveryFileExists() const { return std::filesystem::exists(RecoveryFile()); }

    // A table with a mark typed, ended by a signal, then the program started again.
    void EndBySignalAndRestart(bool restore) {
        BuildTable("A\r\nB", "Act");
        Run([this] { Table().sgrActionsKeyPress('X'); });
        EXPECT_TRUE(Main().KeepForRecovery());
        EndProgram();
        EXPECT_TRUE(RecoveryFileExists());
        platform.AnswerRestoreQuestion(restore);
        StartProgram();
        EXPECT_EQ(platform.questions, std::vector<std::string>{Main::RestoreQuestion});
        platform.questions.clear();
    }
};

TEST_F(Recovery, RestoreBringsTheTableBackUntitledAndModifiedUntilItIsSaved) {
    const std::string original = WriteFile("original.dtf", "the user's own file");
    Main().CurrentFileName = original;
    EndBySignalAndRestart(true);

    EXPECT_EQ(Table().mmoConditions2.Text(), "A\r\nB\r\n");
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"X---"});
    EXPECT_EQ(Main().ActivePage(), Page::Table);
    EXPECT_FALSE(Main().PageButtonsEnabled());
    EXPECT_TRUE(Table().Modified());
    EXPECT_EQ(Main().CurrentFileName, "");
    EXPECT_TRUE(RecoveryFileExists());

    // Save asks for a name; once saved, the recovery file has served.
    const std::string saved = folder.File("saved.dtf");
    platform.ChooseInSaveDialog(saved);
    Click(&Main::S1Click);
    EXPECT_FALSE(RecoveryFileExists());
    EXPECT_EQ(ReadBytes(original), "the user's own file");
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(Recovery, DiscardRemovesTheFileAndStartsAsUsual) {
    EndBySignalAndRestart(false);
    EXPECT_FALSE(RecoveryFileExists());
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    EXPECT_FALSE(Table().Modified());
}

TEST_F(Recovery, AClosePastTheSavePromptRemovesARestoredFile) {
    EndBySignalAndRestart(true);
    platform.AnswerSaveQuestion(SaveAnswer::No);
    EXPECT_TRUE(RequestClose());
    EndProgram();
    EXPECT_FALSE(RecoveryFileExists());
}

TEST_F(Recovery, NewPastTheSavePromptRemovesARestoredFile) {
    EndBySignalAndRestart(true);
    platform.AnswerSaveQuestion(SaveAnswer::Cancel);
    Click(&Main::New1Click);
    EXPECT_TRUE(RecoveryFileExists());
    platform.AnswerSaveQuestion(SaveAnswer::No);
    Click(&Main::New1Click);
    EXPECT_FALSE(RecoveryFileExists());
}

// Nothing unsaved, nothing kept; and a run that neither wrote nor restored the file (another
// window of the program, say) leaves it alone.
TEST_F(Recovery, OnlyUnsavedWorkIsKeptAndOnlyByTheRunThatOwnsIt) {
    BuildTable("A", "Act");
    EXPECT_TRUE(Main().KeepForRecovery());
    EXPECT_FALSE(RecoveryFileExists());

    std::filesystem::create_directories(folder.File("data"));
    testing_support::WriteBytes(RecoveryFile(), testing_support::TableFileText("Other", "X-"));
    EndProgram();
    EXPECT_TRUE(RecoveryFileExists());
}

} // namespace
} // namespace verilune
