// The recovery files: each running instance keeps its own, locked while it runs; a start offers
// only those of instances that have ended, however they ended (kill -KILL included), one at a
// time; the files are private, and a link in their place is left alone.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Forms.h"
#include "support/Workbench.h"

namespace verilune {
namespace {

using Main = TfrmDecisionTableMain;
using testing_support::ReadBytes;
using testing_support::RowsOf;
using testing_support::Workbench;
using testing_support::WriteBytes;

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class RecoveryFiles : public Workbench {
public:
    // The recovery folder is set once the first program has started; it starts again with it.
    RecoveryFiles() {
        platform.recoveryFileName = Data() + "/recovery.dtf";
        EndProgram();
        StartProgram();
    }
    std::string Data() const { return folder.File("data"); }
    std::string Instance(int number) const {
        return Data() +
               (number == 1 ? "/recovery.dtf" : "/recovery-" + std::to_string(number) + ".dtf");
    }

    // An instance with a table of one condition named condition and a mark typed.
    void EditTable(Forms& forms, const std::string& condition) {
        forms.frmConditions.mmoConditions.SetText(condition);
        forms.frmActions.mmoActionDescs.SetText("Act");
        TfrmDecisionTableMain& main = forms.frmDecisionTableMain;
        main.Dispatch([&] { main.bbtDecisionTableClick(); });
        forms.frmDecisionTable.sgrActions.SetCurrent(1, 0);
        main.Dispatch([&] { forms.frmDecisionTable.sgrActionsKeyPress('X'); });
    }
    std::unique_ptr<Forms> StartAnother() {
        auto forms = std::make_unique<Forms>(platform, std::nullopt);
        forms->frmDecisionTableMain.FormActivate();
        return forms;
    }
    // Two instances with tables "First" and "Second", both ended by a signal.
    void TwoInstancesEndedBySignals() {
        EditTable(TheForms(), "First");
        std::unique_ptr<Forms> second = StartAnother();
        EditTable(*second, "Second");
        EXPECT_TRUE(Main().KeepForRecovery());
        EXPECT_TRUE(second->frmDecisionTableMain.KeepForRecovery());
        second.reset();
        EndProgram();
    }
    // What the autosave does: a copy on the GUI thread, written (here at once).
    static bool Autosave(TfrmDecisionTableMain& main) {
        const std::unique_ptr<Main::RecoveryCopy> copy = main.TakeRecoveryCopy();
        return copy != nullptr && main.WriteRecoveryCopy(*copy);
    }
};

TEST_F(RecoveryFiles, EachInstanceKeepsAPrivateFileOfItsOwn) {
    EditTable(TheForms(), "First");
    std::unique_ptr<Forms> second = StartAnother();
    EditTable(*second, "Second");
    EXPECT_TRUE(Autosave(Main()));
    EXPECT_TRUE(Autosave(second->frmDecisionTableMain));
    EXPECT_EQ(Main().RecoveryFileName(), Instance(1));
    EXPECT_EQ(second->frmDecisionTableMain.RecoveryFileName(), Instance(2));
    for (int number : {1, 2}) {
        EXPECT_EQ(ModeOf(Instance(number)), 0600u);
    }
    EXPECT_EQ(ModeOf(Data()), 0700u);
    EXPECT_NE(ReadBytes(Instance(1)).find("First"), std::string::npos);
    EXPECT_NE(ReadBytes(Instance(2)).find("Second"), std::string::npos);
    // A third start while both live is offered neither.
    std::unique_ptr<Forms> third = StartAnother();
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(RecoveryFiles, BothTablesOfTwoEndedInstancesAreOfferedOneAtATime) {
    TwoInstancesEndedBySignals();

    // The first offered is restored; the other waits for another start.
    platform.AnswerRestoreQuestion(true);
    StartProgram();
    EXPECT_EQ(platform.questions, std::vector<std::string>{Main::RestoreQuestion});
    EXPECT_EQ(Table().mmoConditions2.Text(), "First\r\n");
    platform.AnswerRestoreQuestion(true);
    std::unique_ptr<Forms> another = StartAnother();
    EXPECT_EQ(platform.questions.size(), 2u);
    EXPECT_EQ(another->frmDecisionTable.mmoConditions2.Text(), "Second\r\n");
    EXPECT_TRUE(another->frmDecisionTable.Modified());
}

TEST_F(RecoveryFiles, ADiscardedTableMakesWayForTheNext) {
    TwoInstancesEndedBySignals();
    platform.AnswerRestoreQuestion(false);
    platform.AnswerRestoreQuestion(true);
    StartProgram();
    EXPECT_EQ(platform.questions.size(), 2u);
    EXPECT_EQ(Table().mmoConditions2.Text(), "Second\r\n");
    EXPECT_FALSE(std::filesystem::exists(Instance(1)));
}

// kill -KILL of a real process after an autosave: nothing ran as it ended, and the next start
// offers the table as the autosave wrote it.
TEST_F(RecoveryFiles, KillDashNineLeavesTheLastAutosaveForTheNextStart) {
    EndProgram();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Forms forms(platform, std::nullopt);
        forms.frmDecisionTableMain.FormActivate();
        EditTable(forms, "Autosaved");
        if (!Autosave(forms.frmDecisionTableMain)) {
            ::_exit(1);
        }
        // Typed after the autosave: lost, as the issue allows.
        forms.frmDecisionTable.sgrActions.SetCurrent(0, 0);
        forms.frmDecisionTable.sgrActionsKeyPress('X');
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    platform.AnswerRestoreQuestion(true);
    StartProgram();
    EXPECT_EQ(platform.questions, std::vector<std::string>{Main::RestoreQuestion});
    EXPECT_EQ(Table().mmoConditions2.Text(), "Autosaved\r\n");
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"-X"});
}

// A link where the recovery file would be, to a file of the user's: never written through,
// never read, reported at start; the run keeps its work in a file of its own.
TEST_F(RecoveryFiles, ALinkInTheRecoveryFilesPlaceIsLeftAloneAndReported) {
    EndProgram();
    const std::string victim = WriteFile("victim.txt", "the user's own file");
    std::filesystem::remove(Instance(1));
    std::filesystem::create_symlink(victim, Instance(1));
    StartProgram();
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find("left alone"), std::string::npos) << platform.errors[0];
    EXPECT_TRUE(platform.questions.empty());
    EditTable(TheForms(), "Mine");
    EXPECT_TRUE(Autosave(Main()));
    EXPECT_TRUE(Main().KeepForRecovery());
    EXPECT_EQ(ReadBytes(victim), "the user's own file");
    EXPECT_TRUE(std::filesystem::is_symlink(Instance(1)));
    EXPECT_EQ(Main().RecoveryFileName(), Instance(2));
    EXPECT_EQ(ModeOf(Instance(2)), 0600u);
}

// A link that appears in place of the own file after it was claimed is not written through.
TEST_F(RecoveryFiles, ALinkPutInPlaceOfTheOwnFileStopsTheWrite) {
    EditTable(TheForms(), "Mine");
    EXPECT_TRUE(Autosave(Main()));
    const std::string victim = WriteFile("victim.txt", "the user's own file");
    std::filesystem::remove(Instance(1));
    std::filesystem::create_symlink(victim, Instance(1));
    EXPECT_FALSE(Autosave(Main()));
    EXPECT_FALSE(Main().KeepForRecovery());
    EXPECT_EQ(ReadBytes(victim), "the user's own file");
    EXPECT_TRUE(std::filesystem::is_symlink(Instance(1)));
}

TEST_F(RecoveryFiles, AFolderThatCannotBeMadeIsReportedOnceAtStart) {
    EndProgram();
    // Root writes any folder; a file where the folder should be stops everyone.
    WriteBytes(folder.File("file"), "");
    platform.recoveryFileName = folder.File("file") + "/data/recovery.dtf";
    StartProgram();
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0].rfind(Main::RecoveryProblem, 0), 0u) << platform.errors[0];
    EditTable(TheForms(), "Mine");
    EXPECT_FALSE(Main().KeepForRecovery());
}

// A copy the autosave took before the save is not written after it: the saved table leaves
// nothing to recover.
TEST_F(RecoveryFiles, ACopyTakenBeforeASaveIsNotWrittenAfterIt) {
    EditTable(TheForms(), "Mine");
    const std::unique_ptr<Main::RecoveryCopy> copy = Main().TakeRecoveryCopy();
    ASSERT_NE(copy, nullptr);
    platform.ChooseInSaveDialog(folder.File("saved.dtf"));
    Click(&Main::S1Click);
    EXPECT_TRUE(Main().WriteRecoveryCopy(*copy));
    EXPECT_FALSE(std::filesystem::exists(Instance(1)));
    EXPECT_EQ(Main().TakeRecoveryCopy(), nullptr);
}

} // namespace
} // namespace verilune
