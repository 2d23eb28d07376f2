// The document's life through the main form: New, Save, Save as, Open and the recent list.

#include <filesystem>

#include "unit/MainFormFixture.h"
#include "units/Error.h"

namespace verilune::testing_support {
namespace {

using Main = TfrmDecisionTableMain;

// Opens a file first, so that the table, the variables, the statements and the file name all hold
// something that New has to clear. Text is also typed into the two editor memos, which Open leaves
// alone.
TEST_F(MainForm, NewClearsEveryPageAndTheFileName) {
    const std::string table = WriteFile("a.dtf", TableFileText("Other", "X-"));
    platform.ChooseInOpenDialog(table);
    Click(&Main::Open1Click);
    Conditions().mmoConditions.SetText("typed");
    Actions().mmoActionStatements.SetText("typed");

    Click(&Main::New1Click);

    EXPECT_EQ(Conditions().mmoConditions.Text(), "");
    EXPECT_EQ(Conditions().mmoCondVars.Text(), "");
    EXPECT_EQ(Actions().mmoActionStatements.Text(), "");
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"."});
    EXPECT_EQ(Main().CurrentFileName, "");
    // New forgets the current file but not the recent list.
    EXPECT_EQ(Main().MRUManager1.Names(), std::vector<std::string>{table});
    // No question about saving appears: the opened table is unmodified, and text typed on the
    // editor pages does not count as a change to the table.
    EXPECT_TRUE(platform.questions.empty());
}

TEST_F(MainForm, SaveAsksForANameOnlyWhileUntitledAndKeepsTheRecentList) {
    const std::string path = folder.File("plan.dtf");
    BuildTable("A", "B");
    // Only one answer is queued, because the second Save below must reuse the name without opening
    // a dialog.
    platform.ChooseInSaveDialog(path);
    Click(&Main::S1Click);

    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].defaultExt, "dtf");
    EXPECT_EQ(platform.saveDialogs[0].filter, "Verilune file|*.dtf|All files|*.*");
    EXPECT_EQ(Main().CurrentFileName, path);
    EXPECT_NE(testing_support::ReadBytes(path).find("<ConditionItem>A</ConditionItem>"),
              std::string::npos);

    // Changes the first action cell, so the second Save has something new to write: the file must
    // now hold the row "X-".
    Run([&] { Table().sgrActionsKeyPress('X'); });
    Click(&Main::S1Click);
    EXPECT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_NE(testing_support::ReadBytes(path).find("<ActionRow>X-</ActionRow>"),
              std::string::npos);
    EXPECT_FALSE(Table().Modified());
    // A plain Save does not list the file, even when it asked for the name; Save as does, as
    // SaveAsWritesTheChosenFileAndListsIt shows.
    EXPECT_TRUE(Main().MRUManager1.Names().empty());
    // Closing goes through without a question because the save cleared the modified mark.
    EXPECT_TRUE(RequestClose());
    EXPECT_TRUE(platform.questions.empty());
}

TEST_F(MainForm, ACancelledSaveDialogWritesNothing) {
    BuildTable("A", "B");
    Run([&] { Table().sgrActionsKeyPress('X'); });
    // One cancellation for Save, which has to ask while the document is untitled, and one for Save
    // as.
    platform.CancelSaveDialog();
    platform.CancelSaveDialog();
    Click(&Main::S1Click);
    Click(&Main::Saveas1Click);
    EXPECT_EQ(Main().CurrentFileName, "");
    EXPECT_TRUE(Table().Modified());
    // Rules out even an empty file, which would be left behind if a file were created before the
    // dialog's answer was known.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(MainForm, SaveAsWritesTheChosenFileAndListsIt) {
    const std::string first = folder.File("first.dtf");
    const std::string second = folder.File("second.dtf");
    // The second target already exists, so the comparison below also proves that its old content
    // is fully replaced.
    testing_support::WriteBytes(second, "old content");
    BuildTable("A", "B");
    // The 2 is the filter entry picked in the fake dialog; the second dialog must propose it
    // again.
    platform.ChooseInSaveDialog(first, 2);
    platform.ChooseInSaveDialog(second);
    Click(&Main::Saveas1Click);
    Click(&Main::Saveas1Click);

    EXPECT_EQ(Main().CurrentFileName, second);
    EXPECT_EQ(testing_support::ReadBytes(second), testing_support::ReadBytes(first));
    EXPECT_EQ(Main().MRUManager1.Names(), (std::vector<std::string>{second, first}));
    // The dialog proposes the file and filter entry chosen last.
    EXPECT_EQ(platform.saveDialogs[1].fileName, first);
    EXPECT_EQ(platform.saveDialogs[1].filterIndex, 2);
}

TEST_F(MainForm, AfterNewSaveProposesTheNameChosenLast) {
    const std::string path = folder.File("plan.dtf");
    BuildTable("A", "B");
    platform.ChooseInSaveDialog(path);
    Click(&Main::S1Click);
    Click(&Main::New1Click);
    platform.CancelSaveDialog();
    Click(&Main::S1Click);
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    // New empties the current file name, which is why Save asks again, but the dialog keeps its
    // own last name and offers that.
    EXPECT_EQ(platform.saveDialogs[1].fileName, path);
}

TEST_F(MainForm, AFailedSaveShowsTheErrorAndKeepsTheChosenNameAndTheChanges) {
    // The folder "missing" is never created, so the file can't be created either.
    const std::string path = folder.File("missing/plan.dtf");
    BuildTable("A", "B");
    Run([&] { Table().sgrActionsKeyPress('X'); });
    platform.ChooseInSaveDialog(path);
    Click(&Main::Saveas1Click);

    EXPECT_EQ(platform.errors, std::vector<std::string>{"Cannot create file " + path + "."});
    // The chosen name is kept although nothing was written, so the modified mark must stay set as
    // the sign that the changes are not on disk. The recent list stays empty, since a failed save
    // must not add an entry.
    EXPECT_EQ(Main().CurrentFileName, path);
    EXPECT_TRUE(Table().Modified());
    EXPECT_TRUE(Main().MRUManager1.Names().empty());
}

TEST_F(MainForm, OpenReadsTheFileIntoTheTablePageAndListsIt) {
    const std::string path = WriteFile("a.dtf", TableFileText("Other", "X-"));
    // Typed text that differs from the file's condition, so the check below can tell whether Open
    // touched the editor memo.
    Conditions().mmoConditions.SetText("Typed\r\nconditions");
    platform.ChooseInOpenDialog(path);
    Click(&Main::Open1Click);

    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].defaultExt, "dtf");
    EXPECT_EQ(platform.openDialogs[0].filter, "");
    EXPECT_EQ(Table().mmoConditions2.Text(), "Other\r\n");
    EXPECT_EQ(Conditions().mmoCondVars.Text(), "var\r\n");
    EXPECT_EQ(Actions().mmoActionStatements.Text(), "stmt\r\n");
    EXPECT_EQ(RowsOf(Table().sgrConditions), std::vector<std::string>{"YN"});
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"X-"});
    // The editor copies are left for the next double-click edit to replace.
    EXPECT_EQ(Conditions().mmoConditions.Text(), "Typed\r\nconditions");
    EXPECT_EQ(Main().CurrentFileName, path);
    EXPECT_EQ(Main().MRUManager1.Names(), std::vector<std::string>{path});
    EXPECT_EQ(Main().ActivePage(), Page::Table);
    EXPECT_FALSE(Main().PageButtonsEnabled());
    // Loading fills the memos and grids without leaving the table marked as changed; otherwise
    // closing right after Open would raise a question.
    EXPECT_FALSE(Table().Modified());
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_TRUE(RequestClose());
}

// A file that cannot be read must not leave the table rebuilt and titled with its name, or a
// later Save would overwrite that file with another table.
TEST_F(MainForm, OpeningAnUnreadableFileChangesNothing) {
    const std::string missing = folder.File("missing.dtf");
    const std::string saved = folder.File("saved.dtf");
    // Typed only on the page and never built into a table, so the table page must still be empty
    // at the end.
    Conditions().mmoConditions.SetText("A\r\nB");
    platform.ChooseInSaveDialog(saved);
    // Gives the document a name, so that the failed opens have a current file name they could
    // wrongly replace.
    Click(&Main::Saveas1Click);
    // Lists the missing file as well, so that the failed click on a recent entry can be seen to
    // leave that entry in place.
    Main().MRUManager1.Add(missing);
    const std::vector<std::string> recent = Main().MRUManager1.Names();

    platform.ChooseInOpenDialog(missing);
    EXPECT_FALSE(Click(&Main::Open1Click));
    // The second way to the same failure: the dialog and the recent entry must both report the
    // error and both leave the state alone.
    EXPECT_FALSE(Run([&] { Main().MRUManager1Click(missing); }));

    const std::string error = "Cannot open file " + missing + ".";
    EXPECT_EQ(platform.errors, (std::vector<std::string>{error, error}));
    EXPECT_EQ(Main().CurrentFileName, saved);
    EXPECT_EQ(Main().MRUManager1.Names(), recent);
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    // Five columns is the grid's size before any table is built or read, so this shows that no
    // rebuild had begun when the open failed.
    EXPECT_EQ(Table().sgrConditions.ColCount(), 5);
}

TEST_F(MainForm, ARecentEntryOpensItsFileAndMovesToTheTop) {
    const auto [a, b] = OpenTwoFiles();
    // b was opened last and so stands first, which puts a at index 1 for the click below.
    ASSERT_EQ(Main().MRUManager1.Names(), (std::vector<std::string>{b, a}));

    // Passes a name taken from the list that the handler then reorders, the case
    // AddingANameTakenFromTheListItselfIsSafe covers for the list alone.
    Run([&] { Main().MRUManager1Click(Main().MRUManager1.Names()[1]); });

    EXPECT_EQ(Main().MRUManager1.Names(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(Main().CurrentFileName, a);
    EXPECT_EQ(Table().mmoConditions2.Text(), "A\r\n");
    EXPECT_EQ(Main().MRUManager1.MenuCaptions(), (std::vector<std::string>{"&1 " + a, "&2 " + b}));
}

TEST_F(MainForm, TheRecentListReachesTheSettingsAtTheEndAndComesBackAtTheNextStart) {
    const auto [a, b] = OpenTwoFiles();
    // Refers to the section inside the fake registry, so the later check sees what the ending
    // program writes there. The section must be empty until then: opening files changes only the
    // list in memory.
    auto& recent = registry[Main::SettingsKey]["Recent"];
    EXPECT_TRUE(recent.empty());

    EndProgram();
    EXPECT_EQ(recent, (std::vector<std::string>{b, a}));
    // The new form starts with nothing but the registry to take the names from, so both the
    // content and the order must have survived there.
    StartProgram();
    EXPECT_EQ(Main().MRUManager1.Names(), (std::vector<std::string>{b, a}));
}

} // namespace
} // namespace verilune::testing_support
