// The main form: its pages and buttons, the boxes its commands answer in, and its errors.

#include <new>
#include <stdexcept>

#include "unit/MainFormFixture.h"
#include "units/Error.h"

namespace verilune::testing_support {
namespace {

using Main = TfrmDecisionTableMain;

TEST_F(MainForm, StartsOnTheConditionsPageWithTheButtonsEnabledAndTheSettingsOpen) {
    // Exactly one page change is expected from the start, so a second activation during start-up
    // would fail here.
    EXPECT_EQ(platform.pages, std::vector<Page>{Page::Conditions});
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(platform.settingsKeysOpened,
              std::vector<std::string>{"\\Software\\Marrowby Software\\Verilune\\"});
    EXPECT_TRUE(Main().CurrentFileName.empty());
    EXPECT_EQ(Main().OpenDialog1.filter, "");
    // The dialog's default extension is still empty here; the Open command fills in "dtf" when it
    // runs.
    EXPECT_EQ(Main().OpenDialog1.defaultExt, "");
    EXPECT_EQ(Main().OpenDialog1.fileName, "");
}

TEST_F(MainForm, OnlyTheFirstActivationChoosesThePage) {
    Click(&Main::bbtActionsClick);
    // A form can be activated again later, for example when the user returns to its window, and
    // that must not throw the user back to the Conditions page.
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
    // The first entry comes from the start and the other four from the four clicks, so each click
    // shows its page exactly once.
    EXPECT_EQ(platform.pages, (std::vector<Page>{Page::Conditions, Page::Actions, Page::Conditions,
                                                 Page::Actions, Page::Conditions}));
}

TEST_F(MainForm, DecisionTableBuildsTheTableFromThePagesAndDisablesTheButtons) {
    // The two memos treat blank lines differently. The blank condition line is dropped, leaving
    // two conditions and so 2 * 2 = 4 rule columns, with the first condition changing slowest:
    // YYNN, then YNYN.
    BuildTable("Member\r\n\r\nOrder over 100\r\n", "Give discount\r\n");

    EXPECT_EQ(Table().mmoConditions2.Text(), "Member\r\nOrder over 100\r\n");
    EXPECT_EQ(RowsOf(Table().sgrConditions), (std::vector<std::string>{"YYNN", "YNYN"}));
    // The line break after the last action leaves an empty action, which keeps its row.
    EXPECT_EQ(RowsOf(Table().sgrActions), (std::vector<std::string>{"----", "----"}));
    EXPECT_EQ(Main().ActivePage(), Page::Table);
    // The only state reported to the platform is the disabling; the enabled state at the start is
    // not announced.
    EXPECT_EQ(platform.pageButtonStates, std::vector<bool>{false});
    EXPECT_FALSE(Table().Modified());
}

TEST_F(MainForm, TheButtonsStayDisabledThroughEveryCommandButNew) {
    const std::string table = WriteFile("a.dtf", TableFileText("Other", "X-"));
    const std::string plan = WriteFile("plan.btt", testing_support::DiscountPlan);
    BuildTable("A", "B");
    Main().MRUManager1.Add(table);
    // Answers are taken in the order they are queued, so they must match the order of the commands
    // below: Save, Save as and export use the save dialog, Open and import the open dialog. Moving
    // a command in the list means moving its answer too.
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
    // The checks run after each command rather than once at the end, so a command that enables the
    // buttons is named even if a later one disables them again.
    for (const auto& [name, command] : commands) {
        EXPECT_TRUE(Run(command)) << name;
        EXPECT_FALSE(Main().PageButtonsEnabled()) << name;
        EXPECT_EQ(Main().ActivePage(), Page::Table) << name;
    }
    // Proves that the five commands with dialogs really got as far as asking; a command that
    // returned early would leave its answer unused.
    EXPECT_TRUE(platform.AllAnswersUsed());

    platform.AnswerSaveQuestion(SaveAnswer::No); // the import left the table modified
    Click(&Main::New1Click);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
}

// More than twenty conditions typed on the page stop the build before anything changes, and
// never stop a file from opening.
TEST_F(MainForm, TooManyTypedConditionsStopTheBuildButNotOpen) {
    std::string conditions;
    // 21 conditions are one more than the limit. Every condition doubles the number of columns, so
    // 20 already stand for 1,048,576 rules.
    for (int i = 0; i < 21; ++i) {
        conditions += "C" + std::to_string(i) + "\r\n";
    }
    BuildTable(conditions, "Act");
    EXPECT_EQ(platform.errors,
              std::vector<std::string>{"A decision table can have at most 20 conditions."});
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    // The typed text stays as it was, so the user can shorten it and try again.
    EXPECT_EQ(Conditions().mmoConditions.Text(), conditions);

    const std::string path = WriteFile("a.dtf", TableFileText("Other", "X-"));
    platform.ChooseInOpenDialog(path);
    Click(&Main::Open1Click);
    // Still only the error from the build: the 21 typed lines are on the page, but Open takes its
    // conditions from the file.
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(Table().mmoConditions2.Text(), "Other\r\n");
    EXPECT_EQ(Main().ActivePage(), Page::Table);
}

TEST_F(MainForm, TheChecksAnswerInMessageBoxesAndReduceMergesSilently) {
    // The numbered names mislead: CheckCompleteness1Click is the consistency check and
    // CheckCompleteness2Click the completeness check. On the untouched table of five columns the
    // first finds no conflict, while the second lists every column, 0 to 4.
    Click(&Main::CheckCompleteness1Click);
    Click(&Main::CheckCompleteness2Click);
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"Decision table is OK",
                                        "Table is not complete, check columns 0,1,2,3,4"}));

    BuildTable("A", "B");
    // One condition gives two columns, Y and N. Marking the action in both makes the table
    // complete and the two rules alike except for the condition, so Reduce can merge them into one
    // column "-".
    Run([&] { Table().sgrActionsKeyPress('X'); });
    Run([&] { Table().sgrActions.SetCurrent(1, 0); });
    Run([&] { Table().sgrActionsKeyPress('X'); });
    Click(&Main::CheckCompleteness2Click);
    Click(&Main::Reduce1Click);
    // The count stays at the two earlier messages, so neither the completeness check on a complete
    // table nor Reduce shows a box.
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(RowsOf(Table().sgrConditions), std::vector<std::string>{"-"});
}

TEST_F(MainForm, DispatchShowsAnyErrorAndKeepsWhatTheHandlerDidBefore) {
    bool ranBeforeTheError = false;
    // Run returns false when the handler threw. The three throws cover an allocation failure,
    // which gets a text of its own, a standard exception and the program's own Error; none may
    // escape from the dispatch.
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

// The rule compares the last character with the full stop, 2E. "!" (21) and ")" (29) sort before
// it and the stop itself is equal, so nothing is added; "/" (2F) is the first that gets one. E9
// must be compared as an unsigned value, because as a negative char it would sort before the stop.
// An empty message has no last character to look at and stays empty.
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
    // Exit only sends a close request to the platform and destroys nothing itself, so the form can
    // still carry out the About command after it.
    Click(&Main::Exit1Click);
    Click(&Main::About1Click);
    EXPECT_EQ(platform.closeRequests, 1);
    EXPECT_EQ(platform.modalForms, std::vector<ModalForm>{ModalForm::About});
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
}

} // namespace
} // namespace verilune::testing_support
