#include <new>
#include <stdexcept>

#include "support/Workbench.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::RowsOf;
using testing_support::TableFileText;
using testing_support::Workbench;
using Main = TfrmDecisionTableMain;

class MainForm : public Workbench {
public:
    // Opens a.dtf, then b.dtf; returns their paths in that order.
    std::pair<std::string, std::string> OpenTwoFiles() {
        const std::string a = WriteFile("a.dtf", TableFileText("A", "X-"));
        const std::string b = WriteFile("b.dtf", TableFileText("B", "-X"));
        platform.ChooseInOpenDialog(a);
        platform.ChooseInOpenDialog(b);
        Click(&Main::Open1Click);
        Click(&Main::Open1Click);
        return {a, b};
    }
};

TEST_F(MainForm, StartsOnTheConditionsPageWithTheButtonsEnabledAndTheSettingsOpen) {
    EXPECT_EQ(platform.pages, std::vector<Page>{Page::Conditions});
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(platform.settingsKeysOpened,
              std::vector<std::string>{"\\Software\\Marrowby Software\\Verilune\\"});
    EXPECT_TRUE(Main().CurrentFileName.empty());
    EXPECT_EQ(Main().OpenDialog1.filter, "");
    EXPECT_EQ(Main().OpenDialog1.defaultExt, "");
    EXPECT_EQ(Main().OpenDialog1.fileName, "");
}

TEST_F(MainForm, OnlyTheFirstActivationChoosesThePage) {
    Click(&Main::bbtActionsClick);
    Main().FormActivate();
    EXPECT_EQ(Main().ActivePage(), Page::Actions);
}

TEST_F(MainForm, WhatIsTypedOnThePagesSurvivesGoingBackAndForth) {
    Conditions().mmoConditions.SetText("Member\r\nBig order");
    Conditions().mmoCondVars.SetText("IsMember");
    Click(&Main::bbtActionsClick);
    Actions().mmoActionDescs.SetText("Discount");
    Actions().mmoActionStatements.SetText("Give()");
    Click(&Main::bbtConditionsClick);
    Click(&Main::bbtActionsClick);
    Click(&Main::bbtConditionsClick);

    EXPECT_EQ(Conditions().mmoConditions.Text(), "Member\r\nBig order");
    EXPECT_EQ(Conditions().mmoCondVars.Text(), "IsMember");
    EXPECT_EQ(Actions().mmoActionDescs.Text(), "Discount");
    EXPECT_EQ(Actions().mmoActionStatements.Text(), "Give()");
    EXPECT_EQ(platform.pages, (std::vector<Page>{Page::Conditions, Page::Actions, Page::Conditions,
                                                 Page::Actions, Page::Conditions}));
}

TEST_F(MainForm, DecisionTableBuildsTheTableFromThePagesAndDisablesTheButtons) {
    BuildTable("Member\r\n\r\nOrder over 100\r\n", "Give discount\r\n");

    EXPECT_EQ(Table().mmoConditions2.Text(), "Member\r\nOrder over 100\r\n");
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YYNN", "YNYN"}));
    // The line break after the last action leaves an empty action, which keeps its row.
    EXPECT_EQ(RowsOf(Table().sgrActions), (std::vector<std::string>{"----", "----"}));
    EXPECT_EQ(Main().ActivePage(), Page::Table);
    EXPECT_EQ(platform.pageButtonStates, std::vector<bool>{false});
    EXPECT_FALSE(Table().Modified());
}

TEST_F(MainForm, TheButtonsStayDisabledThroughEveryCommandButNew) {
    const std::string table = WriteFile("a.dtf", TableFileText("Other", "X-"));
    const std::string plan = WriteFile("plan.btt", testing_support::DiscountPlan);
    BuildTable("A", "B");
    Main().MRUManager1.Add(table);
    platform.ChooseInSaveDialog(folder.File("saved.dtf"));
    platform.ChooseInSaveDialog(folder.File("saved-as.dtf"));
    platform.ChooseInOpenDialog(table);
    platform.ChooseInSaveDialog(folder.File("export.html"));
    platform.ChooseInOpenDialog(plan);

    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Save", [&] { Main().S1Click(); }},
        {"Save as", [&] { Main().Saveas1Click(); }},
        {"Open", [&] { Main().Open1Click(); }},
        {"recent entry", [&] { Main().MRUManager1Click(table); }},
        {"Check Consistency", [&] { Main().CheckCompleteness1Click(); }},
        {"Check Completeness", [&] { Main().CheckCompleteness2Click(); }},
        {"Reduce", [&] { Main().Reduce1Click(); }},
        {"export", [&] { Main().tohtml1Click(); }},
        {"import", [&] { Main().fromcorvale1Click(); }},
        {"About", [&] { Main().About1Click(); }},
    };
    for (const auto& [name, command] : commands) {
        EXPECT_TRUE(Run(command)) << name;
        EXPECT_FALSE(Main().PageButtonsEnabled()) << name;
        EXPECT_EQ(Main().ActivePage(), Page::Table) << name;
    }
    EXPECT_TRUE(platform.AllAnswersUsed());

    platform.AnswerSaveQuestion(SaveAnswer::No); // the import left the table modified
    Click(&Main::New1Click);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
}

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
    EXPECT_EQ(Main().MRUManager1.Names(), std::vector<std::string>{table});
    EXPECT_TRUE(platform.questions.empty());
}

TEST_F(MainForm, SaveAsksForANameOnlyWhileUntitledAndKeepsTheRecentList) {
    const std::string path = folder.File("plan.dtf");
    BuildTable("A", "B");
    platform.ChooseInSaveDialog(path);
    Click(&Main::S1Click);

    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].defaultExt, "dtf");
    EXPECT_EQ(platform.saveDialogs[0].filter, "Verilune file|*.dtf|All files|*.*");
    EXPECT_EQ(Main().CurrentFileName, path);
    EXPECT_NE(testing_support::ReadBytes(path).find("<ConditionItem>A</ConditionItem>"),
              std::string::npos);

    Run([&] { Table().sgrActionsKeyPress('X'); });
    Click(&Main::S1Click);
    EXPECT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_NE(testing_support::ReadBytes(path).find("<ActionRow>X-</ActionRow>"),
              std::string::npos);
    EXPECT_FALSE(Table().Modified());
    EXPECT_TRUE(Main().MRUManager1.Names().empty());
    EXPECT_TRUE(RequestClose());
    EXPECT_TRUE(platform.questions.empty());
}

TEST_F(MainForm, ACancelledSaveDialogWritesNothing) {
    BuildTable("A", "B");
    Run([&] { Table().sgrActionsKeyPress('X'); });
    platform.CancelSaveDialog();
    platform.CancelSaveDialog();
    Click(&Main::S1Click);
    Click(&Main::Saveas1Click);
    EXPECT_EQ(Main().CurrentFileName, "");
    EXPECT_TRUE(Table().Modified());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(MainForm, SaveAsWritesTheChosenFileAndListsIt) {
    const std::string first = folder.File("first.dtf");
    const std::string second = folder.File("second.dtf");
    testing_support::WriteBytes(second, "old content");
    BuildTable("A", "B");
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
    EXPECT_EQ(platform.saveDialogs[1].fileName, path);
}

TEST_F(MainForm, AFailedSaveShowsTheErrorAndKeepsTheChosenNameAndTheChanges) {
    const std::string path = folder.File("missing/plan.dtf");
    BuildTable("A", "B");
    Run([&] { Table().sgrActionsKeyPress('X'); });
    platform.ChooseInSaveDialog(path);
    Click(&Main::Saveas1Click);

    EXPECT_EQ(platform.errors, std::vector<std::string>{"Cannot create file " + path + "."});
    EXPECT_EQ(Main().CurrentFileName, path);
    EXPECT_TRUE(Table().Modified());
    EXPECT_TRUE(Main().MRUManager1.Names().empty());
}

TEST_F(MainForm, OpenReadsTheFileIntoTheTablePageAndListsIt) {
    const std::string path = WriteFile("a.dtf", TableFileText("Other", "X-"));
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
    EXPECT_FALSE(Table().Modified());
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_TRUE(RequestClose());
}

// More than twenty conditions typed on the page stop the build before anything changes, and
// never stop a file from opening.
TEST_F(MainForm, TooManyTypedConditionsStopTheBuildButNotOpen) {
    std::string conditions;
    for (int i = 0; i < 21; ++i) {
        conditions += "C" + std::to_string(i) + "\r\n";
    }
    BuildTable(conditions, "Act");
    EXPECT_EQ(platform.errors,
              std::vector<std::string>{"A decision table can have at most 20 conditions."});
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    EXPECT_EQ(Conditions().mmoConditions.Text(), conditions);

    const std::string path = WriteFile("a.dtf", TableFileText("Other", "X-"));
    platform.ChooseInOpenDialog(path);
    Click(&Main::Open1Click);
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(Table().mmoConditions2.Text(), "Other\r\n");
    EXPECT_EQ(Main().ActivePage(), Page::Table);
}

// A file that cannot be read must not leave the table rebuilt and titled with its name, or a
// later Save would overwrite that file with another table.
TEST_F(MainForm, OpeningAnUnreadableFileChangesNothing) {
    const std::string missing = folder.File("missing.dtf");
    const std::string saved = folder.File("saved.dtf");
    Conditions().mmoConditions.SetText("A\r\nB");
    platform.ChooseInSaveDialog(saved);
    Click(&Main::Saveas1Click);
    Main().MRUManager1.Add(missing);
    const std::vector<std::string> recent = Main().MRUManager1.Names();

    platform.ChooseInOpenDialog(missing);
    EXPECT_FALSE(Click(&Main::Open1Click));
    EXPECT_FALSE(Run([&] { Main().MRUManager1Click(missing); }));

    const std::string error = "Cannot open file " + missing + ".";
    EXPECT_EQ(platform.errors, (std::vector<std::string>{error, error}));
    EXPECT_EQ(Main().CurrentFileName, saved);
    EXPECT_EQ(Main().MRUManager1.Names(), recent);
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 5);
}

TEST_F(MainForm, ARecentEntryOpensItsFileAndMovesToTheTop) {
    const auto [a, b] = OpenTwoFiles();
    ASSERT_EQ(Main().MRUManager1.Names(), (std::vector<std::string>{b, a}));

    Run([&] { Main().MRUManager1Click(Main().MRUManager1.Names()[1]); });

    EXPECT_EQ(Main().MRUManager1.Names(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(Main().CurrentFileName, a);
    EXPECT_EQ(Table().mmoConditions2.Text(), "A\r\n");
    EXPECT_EQ(Main().MRUManager1.MenuCaptions(), (std::vector<std::string>{"&1 " + a, "&2 " + b}));
}

TEST_F(MainForm, TheRecentListReachesTheSettingsAtTheEndAndComesBackAtTheNextStart) {
    const auto [a, b] = OpenTwoFiles();
    auto& recent = registry[Main::SettingsKey]["Recent"];
    EXPECT_TRUE(recent.empty());

    EndProgram();
    EXPECT_EQ(recent, (std::vector<std::string>{b, a}));
    StartProgram();
    EXPECT_EQ(Main().MRUManager1.Names(), (std::vector<std::string>{b, a}));
}

TEST_F(MainForm, TheImportFillsTheTableFromThePlanAndLeavesItUntitledAndModified) {
    const std::string plan = WriteFile("plan.btt", testing_support::DiscountPlan);
    Main().OpenDialog1.fileName = folder.File("earlier.dtf");
    platform.ChooseInOpenDialog(plan, 2);
    Click(&Main::fromcorvale1Click);

    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].filter, "Corvale btt|*.btt|All files|*.*");
    EXPECT_EQ(platform.openDialogs[0].fileName, "");
    EXPECT_EQ(Table().mmoConditions2.Text(), "Member\r\nOrder over 100\r\n");
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"XX-X"});
    EXPECT_TRUE(Table().Modified());
    EXPECT_EQ(Main().CurrentFileName, "");
    EXPECT_TRUE(Main().MRUManager1.Names().empty());
    EXPECT_EQ(Main().ActivePage(), Page::Table);

    // Open now offers the plan filter with the entry chosen last, and proposes the plan.
    platform.AnswerSaveQuestion(SaveAnswer::Cancel);
    platform.ChooseInOpenDialog(plan);
    Click(&Main::Open1Click);
    EXPECT_EQ(platform.openDialogs[1].filter, "Corvale btt|*.btt|All files|*.*");
    EXPECT_EQ(platform.openDialogs[1].filterIndex, 2);
    EXPECT_EQ(platform.openDialogs[1].fileName, plan);
}

TEST_F(MainForm, TheExportProposesTheOpenFileAsHtmlAndChangesNothing) {
    const std::string table = WriteFile("plan.dtf", TableFileText("Other", "X-"));
    platform.CancelSaveDialog();
    Click(&Main::tohtml1Click);
    EXPECT_EQ(platform.saveDialogs[0].fileName, "html");
    EXPECT_EQ(platform.saveDialogs[0].defaultExt, "html");

    platform.ChooseInOpenDialog(table);
    Click(&Main::Open1Click);
    platform.ChooseInSaveDialog(folder.File("plan.html"));
    Click(&Main::tohtml1Click);

    EXPECT_EQ(platform.saveDialogs[1].fileName, folder.File("plan.html"));
    EXPECT_EQ(platform.saveDialogs[1].filter, "");
    EXPECT_NE(testing_support::ReadBytes(folder.File("plan.html")).find("<td>Other</td>"),
              std::string::npos);
    EXPECT_EQ(Main().CurrentFileName, table);
    EXPECT_EQ(Main().MRUManager1.Names(), std::vector<std::string>{table});
    EXPECT_FALSE(Table().Modified());
}

// The code exports ask in the save dialog (which confirms an overwrite) for a file named after
// the table file, and a table they refuse leaves the file as it was.
TEST_F(MainForm, TheCodeExportsProposeTheTableFileWithTheLanguagesExtension) {
    const std::string table = WriteFile("plan.dtf", TableFileText("Other", "X-"));
    Conditions().mmoConditions.SetText("Member");
    Conditions().mmoCondVars.SetText("IsMember");
    Click(&Main::bbtDecisionTableClick);
    platform.CancelSaveDialog();
    ExportTo("C");
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].fileName, "c");
    EXPECT_EQ(platform.saveDialogs[0].defaultExt, "c");

    platform.ChooseInOpenDialog(table);
    Click(&Main::Open1Click);
    Conditions().mmoCondVars.SetText("other"); // the file's "var" is a reserved word of JavaScript
    const std::pair<const char*, const char*> exports[] = {
        {"C", "c"},
        {"Java", "java"},
        {"Python", "py"},
        {"JavaScript", "js"},
    };
    for (const auto& [language, extension] : exports) {
        const std::string file = folder.File(std::string("plan.") + extension);
        platform.ChooseInSaveDialog(file);
        EXPECT_TRUE(ExportTo(language)) << extension;
        EXPECT_EQ(platform.saveDialogs.back().fileName, file);
        EXPECT_EQ(platform.saveDialogs.back().defaultExt, extension);
        const std::string code = testing_support::ReadBytes(file);
        EXPECT_LT(code.find("Generated by Verilune from \"plan.dtf\"."), 4u) << code;
        EXPECT_NE(code.find("        stmt"), std::string::npos) << code;
    }
    EXPECT_EQ(Main().CurrentFileName, table);
    EXPECT_EQ(Main().MRUManager1.Names(), std::vector<std::string>{table});
    EXPECT_FALSE(Table().Modified());

    // A refused table is refused before the dialog asks for a file.
    Conditions().mmoCondVars.SetText("class");
    const std::size_t dialogs = platform.saveDialogs.size();
    const std::string before = testing_support::ReadBytes(folder.File("plan.java"));
    EXPECT_FALSE(ExportTo("Java"));
    EXPECT_EQ(platform.saveDialogs.size(), dialogs);
    EXPECT_EQ(platform.errors,
              std::vector<std::string>{"The variable \"class\" of the condition line 1 "
                                       "(\"Other\") is a reserved word of Java."});
    EXPECT_EQ(testing_support::ReadBytes(folder.File("plan.java")), before);
    EXPECT_TRUE(platform.AllAnswersUsed());
}

TEST_F(MainForm, TheChecksAnswerInMessageBoxesAndReduceMergesSilently) {
    Click(&Main::CheckCompleteness1Click);
    Click(&Main::CheckCompleteness2Click);
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"Decision table is OK",
                                        "Table is not complete, check columns 0,1,2,3,4"}));

    BuildTable("A", "B");
    Run([&] { Table().sgrActionsKeyPress('X'); });
    Run([&] { Table().sgrActions.SetCurrent(1, 0); });
    Run([&] { Table().sgrActionsKeyPress('X'); });
    Click(&Main::CheckCompleteness2Click);
    Click(&Main::Reduce1Click);
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(RowsOf(Table().sgrConditions), std::vector<std::string>{"-"});
}

TEST_F(MainForm, DispatchShowsAnyErrorAndKeepsWhatTheHandlerDidBefore) {
    bool ranBeforeTheError = false;
    EXPECT_FALSE(Run([&] {
        ranBeforeTheError = true;
        throw std::bad_alloc();
    }));
    EXPECT_FALSE(Run([] { throw std::length_error("vector too long"); }));
    EXPECT_FALSE(Run([] { throw Error("List index out of bounds (3)"); }));
    EXPECT_TRUE(Run([] {}));
    EXPECT_TRUE(ranBeforeTheError);
    EXPECT_EQ(platform.errors, (std::vector<std::string>{"Out of memory.", "vector too long.",
                                                         "List index out of bounds (3)"}));
}

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"Cannot open file x.dtf", "Cannot open file x.dtf."},
        {"List index out of bounds (1)", "List index out of bounds (1)"},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"a/", "a/."},
        {"caf\xE9", "caf\xE9."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
    }
}

TEST_F(MainForm, ExitAsksTheWindowToCloseAndAboutShowsTheBoxModally) {
    Click(&Main::Exit1Click);
    Click(&Main::About1Click);
    EXPECT_EQ(platform.closeRequests, 1);
    EXPECT_EQ(platform.modalForms, std::vector<ModalForm>{ModalForm::About});
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
}

} // namespace
} // namespace verilune
