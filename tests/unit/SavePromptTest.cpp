/*
 * Runs each command that would replace or close the current table against each way of answering
 * the save prompt, and checks both the command and the file on disk. The two tables below are
 * crossed, 6 commands by 6 answers, giving 36 cases of one test body. That body makes a modified
 * table, scripts the user's replies on the fake platform, then runs the command, so every reply
 * must be queued before the command starts. A last test covers the unmodified table, where no
 * prompt may appear.
 */
#include <functional>
#include <string>
#include <tuple>

#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::ReadBytes;
using testing_support::TableFileText;
using testing_support::Workbench;

// Declared early because the fixture's base class takes Caller as a parameter type, while Caller's
// functions take the fixture.
class SavePrompt;

// A command that asks the save prompt before it drops the table.
struct Caller {
    const char* name;
    // Scripts what the user does before the prompt comes.
    std::function<void(SavePrompt&)> prepare;
    // Runs the command; true when it went on past the prompt.
    std::function<bool(SavePrompt&)> run;
};

// How the user answers the prompt, and what must follow.
struct Answer {
    enum class SaveDialog { NotShown, Cancelled, ChoosesTheFile, ChoosesAMissingFolder };

    const char* name;
    bool titled; // the table was saved before, so Save needs no dialog
    SaveAnswer answer;
    SaveDialog saveDialog;
    bool goesOn;
    // True when the file must hold the new mark afterwards. It differs from goesOn only for the
    // answer No, where the command proceeds and the file stays as it was.
    bool saves;
};

// The two input files are written as each case's fixture is built. The other two members are only
// paths: nothing creates the folder "missing", so a save there has to fail.
class SavePrompt : public Workbench,
                   public testing::WithParamInterface<std::tuple<Caller, Answer>> {
public:
    const std::string other = WriteFile("other.dtf", TableFileText("Other", "X-"));
    const std::string plan = WriteFile("plan.btt", testing_support::DiscountPlan);
    const std::string mine = folder.File("mine.dtf");
    const std::string unwritable = folder.File("missing/mine.dtf");
};

// Each run function judges success by a state that the table built by the test cannot already
// have: another page, another file name or other conditions. Close has only the result of the
// request itself.
const Caller Callers[] = {
    {"New", [](SavePrompt&) {},
     [](SavePrompt& test) {
         test.Main().New1Click();
         return test.Main().ActivePage() == Page::Conditions;
     }},
    {"Open", [](SavePrompt& test) { test.platform.ChooseInOpenDialog(test.other); },
     [](SavePrompt& test) {
         test.Main().Open1Click();
         return test.Main().CurrentFileName == test.other;
     }},
    // The desktop program's file argument, after a restored table, say.
    {"FileNamedAtStart", [](SavePrompt&) {},
     [](SavePrompt& test) {
         test.Main().OpenNamedFile(test.other);
         return test.Main().CurrentFileName == test.other;
     }},
    {"RecentEntry", [](SavePrompt& test) { test.Main().MRUManager1.Add(test.other); },
     [](SavePrompt& test) {
         test.Main().MRUManager1Click(test.other);
         return test.Main().CurrentFileName == test.other;
     }},
    {"Import", [](SavePrompt& test) { test.platform.ChooseInOpenDialog(test.plan); },
     [](SavePrompt& test) {
         test.Main().fromcorvale1Click();
         return test.Table().mmoConditions2.Text() == "Member\r\nOrder over 100\r\n";
     }},
    {"Close", [](SavePrompt&) {}, [](SavePrompt& test) { return test.RequestClose(); }},
};

// GoogleTest finds these overloads by argument type and prints the short name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Caller& caller, std::ostream* out) {
    *out << caller.name;
}
void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.name;
}

using Dialog = Answer::SaveDialog;
const Answer Answers[] = {
    {"YesSavesAtOnce", true, SaveAnswer::Yes, Dialog::NotShown, true, true},
    {"YesAsksForAName", false, SaveAnswer::Yes, Dialog::ChoosesTheFile, true, true},
    {"YesThenCancelledDialogStops", false, SaveAnswer::Yes, Dialog::Cancelled, false, false},
    {"YesThenFailedSaveStops", false, SaveAnswer::Yes, Dialog::ChoosesAMissingFolder, false, false},
    {"NoDropsTheChanges", true, SaveAnswer::No, Dialog::NotShown, true, false},
    {"CancelStops", true, SaveAnswer::Cancel, Dialog::NotShown, false, false},
};

TEST_P(SavePrompt, DecidesWhetherTheCommandGoesOn) {
    const auto& [caller, answer] = GetParam();
    BuildTable("Mine", "Do");
    if (answer.titled) {
        // Saved before the X is typed, so the file on disk lacks the mark and a later save can be
        // told from none.
        platform.ChooseInSaveDialog(mine);
        Click(&TfrmDecisionTableMain::Saveas1Click);
    }
    // The key press makes the table modified; without it no prompt would come, as the last test
    // shows.
    Run([&] { Table().sgrActionsKeyPress('X'); });
    const std::string fileNameBefore = Main().CurrentFileName;
    const std::string savedBefore = ReadBytes(mine);

    caller.prepare(*this);
    platform.AnswerSaveQuestion(answer.answer);
    switch (answer.saveDialog) {
    case Dialog::NotShown:
        break;
    case Dialog::Cancelled:
        platform.CancelSaveDialog();
        break;
    case Dialog::ChoosesTheFile:
        platform.ChooseInSaveDialog(mine);
        break;
    case Dialog::ChoosesAMissingFolder:
        platform.ChooseInSaveDialog(unwritable);
        break;
    }
    bool wentOn = false;
    const Caller& command = caller; // a lambda cannot take a structured binding before C++20
    Run([&] { wentOn = command.run(*this); });

    // Comparing the whole list also catches a prompt that is asked twice.
    EXPECT_EQ(platform.questions, std::vector<std::string>{"Do you want to save the table?"});
    EXPECT_TRUE(platform.AllAnswersUsed());
    EXPECT_EQ(wentOn, answer.goesOn);
    if (answer.saves) {
        // The X typed in the first cell, followed by the untouched second one, gives the row X-.
        EXPECT_NE(ReadBytes(mine).find("<ActionRow>X-</ActionRow>"), std::string::npos);
    } else {
        EXPECT_EQ(ReadBytes(mine), savedBefore);
    }
    if (answer.saveDialog == Dialog::ChoosesAMissingFolder) {
        EXPECT_EQ(platform.errors,
                  std::vector<std::string>{"Cannot create file " + unwritable + "."});
    } else {
        EXPECT_TRUE(platform.errors.empty());
    }
    // A stopped command must leave the table as the user had it, still marked as modified, so that
    // the next attempt asks again.
    if (!answer.goesOn) {
        EXPECT_EQ(Table().mmoConditions2.Text(), "Mine\r\n");
        EXPECT_EQ(Table().sgrActions.Cell(0, 0), "X");
        EXPECT_TRUE(Table().Modified());
        EXPECT_EQ(Main().ActivePage(), Page::Table);
        // Save takes the chosen name before it writes, failed or not.
        EXPECT_EQ(Main().CurrentFileName,
                  answer.saveDialog == Dialog::ChoosesAMissingFolder ? unwritable : fileNameBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(EachCallerAndAnswer, SavePrompt,
                         testing::Combine(testing::ValuesIn(Callers), testing::ValuesIn(Answers)),
                         [](const testing::TestParamInfo<std::tuple<Caller, Answer>>& info) {
                             // Gives names such as New_YesSavesAtOnce. GoogleTest accepts only
                             // letters, digits and underscores here and needs each name to be
                             // unique, so the name fields of both tables must keep to that.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// No answer is scripted, and one empty question list at the end covers both the close request and
// New.
TEST_F(Workbench, AnUnmodifiedTableIsDroppedWithoutAQuestion) {
    BuildTable("Mine", "Do");
    EXPECT_TRUE(RequestClose());
    Click(&TfrmDecisionTableMain::New1Click);
    EXPECT_TRUE(platform.questions.empty());
}

} // namespace
} // namespace verilune
