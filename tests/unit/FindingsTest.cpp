/*
 * Drives the main window's commands through a fixture and checks which rules the completeness and
 * consistency checks leave reported, what ends that report, and in which folder the file dialogs
 * start. A scenario builds a table, clicks a command, then reads the recorded messages and the
 * report. Answers to dialogs are queued on platform before the click that opens them. The report
 * is read by passing the condition matrix as it stands at that moment, so a test can ask again
 * after each change.
 */
#include <functional>

#include "app/DialogFolder.h"
#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::RowsOf;
using testing_support::Workbench;

class Findings : public Workbench {
public:
    // Three conditions, eight rules; action marks given per rule.
    void BuildMarked(const std::string& marks) {
        // Three conditions give 2 * 2 * 2 = 8 rules, numbered 0 to 7. A mark's position in the
        // string is its rule number, so a string longer than eight would write outside the
        // matrix's size.
        BuildTable("A\r\nB\r\nC", "Act");
        for (int rule = 0; rule < static_cast<int>(marks.size()); ++rule) {
            Table().sgrActions.SetCell(rule, 0, std::string(1, marks[rule]));
        }
    }
    const std::vector<int>& Reported() { return Table().Reported.Rules(Table().sgrConditions); }
};

// Counting from 0, the dashes of "XX-X-XX-" stand at 2, 4 and 7: a dash counts as unmarked.
TEST_F(Findings, CompletenessSelectsEveryUnmarkedRuleAndShowsTheFirst) {
    BuildMarked("XX-X-XX-");
    // Starts away from rule 2, so that the column checks below can only pass if the command moved
    // there.
    Table().sgrActions.SetCurrent(0, 0);
    Click(&TfrmDecisionTableMain::CheckCompleteness2Click);
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"Table is not complete, check columns 2,4,7"});
    EXPECT_EQ(Reported(), (std::vector<int>{2, 4, 7}));
    // Both matrices must move together, or the conditions shown would belong to other rules than
    // the actions beneath them.
    for (const StringGrid* matrix : {&Table().sgrConditions, &Table().sgrActions}) {
        EXPECT_EQ(matrix->Col(), 2);
        EXPECT_EQ(matrix->LeftCol(), 2);
    }
    EXPECT_FALSE(Table().Modified());
}

// The first check leaves one message and a report behind. The second must add no message, so the
// count stays 1, and must empty the old report.
TEST_F(Findings, ACompleteTablePassesSilentlyAndSelectsNothing) {
    BuildMarked("XX-X-XX-");
    Click(&TfrmDecisionTableMain::CheckCompleteness2Click);
    BuildMarked("XXXXXXXX");
    Click(&TfrmDecisionTableMain::CheckCompleteness2Click);
    EXPECT_EQ(platform.messages.size(), 1U);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(Findings, ConsistencySelectsTheReportedPair) {
    // Three equal rules with different actions: the pair reported is (1, 2).
    Table().sgrConditions.SetSize(3, 1);
    // The sizes are set directly because a built table has no two equal rules. Both matrices need
    // the same three columns, one per rule.
    Table().sgrActions.SetSize(3, 1);
    for (int rule = 0; rule < 3; ++rule) {
        Table().sgrConditions.SetCell(rule, 0, "Y");
        Table().sgrActions.SetCell(rule, 0, std::string(1, "ABC"[rule]));
    }
    Click(&TfrmDecisionTableMain::CheckCompleteness1Click);
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{
                  "The table is not consistent, columns 1 and 2 are an impossible combination"});
    EXPECT_EQ(Reported(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Table().sgrConditions.LeftCol(), 1);
    EXPECT_EQ(Table().sgrActions.Col(), 1);
    // Next finding steps to each side of the pair, neighbours as they are.
    EXPECT_EQ(*Table().Steps.Next(Table().sgrConditions), (RuleRange{1, 1}));
    // The pair comes as two ranges of one rule each, {1, 1} and then {2, 2}, not as a single {1,
    // 2}.
    EXPECT_EQ(*Table().Steps.Next(Table().sgrConditions), (RuleRange{2, 2}));
}

// Neighbouring rules differ in their marks here, but no two have equal conditions, so nothing
// conflicts. Unlike the completeness check, this one also gives a message when it finds nothing.
TEST_F(Findings, AConsistentTableSelectsNothing) {
    BuildMarked("X-X-X-X-");
    Click(&TfrmDecisionTableMain::CheckCompleteness1Click);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Decision table is OK"});
    EXPECT_TRUE(Reported().empty());
}

// Rule numbers are positions: the report lapses when rules move, and holds while only marks
// change.
TEST_F(Findings, TheReportLapsesWhenTheRulesChange) {
    const std::vector<std::pair<const char*, std::function<void(Findings&)>>> commands = {
        {"delete rule", [](Findings& f) { f.Run([&] { f.Table().Deleterule1Click(); }); }},
        {"reduce", [](Findings& f) { f.Click(&TfrmDecisionTableMain::Reduce1Click); }},
        {"another condition",
         [](Findings& f) {
             // Queued before the double click: the text is changed while the dialog that the click
             // opens is showing.
             f.platform.WhileModal(
                 [&] { f.Conditions().mmoConditions.SetText("A\r\nB\r\nC\r\nD"); });
             f.Run([&] { f.Table().mmoConditions2DblClick(); });
         }},
        {"new", [](Findings& f) { f.Click(&TfrmDecisionTableMain::New1Click); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Clears the changes the previous command left, so that New starts from a saved table on
        // every pass.
        Table().MarkSaved();
        Click(&TfrmDecisionTableMain::New1Click);
        BuildMarked("XX-X-XX-");
        Table().MarkSaved();
        Click(&TfrmDecisionTableMain::CheckCompleteness2Click);
        // Without a report to begin with, the empty result at the end would prove nothing.
        ASSERT_FALSE(Reported().empty());
        // Rule 2 is one of the reported rules. Marking it leaves it in the report, which tells
        // what the last check found and is not worked out anew.
        Table().sgrActions.SetCurrent(2, 0);
        Run([&] { Table().sgrActionsKeyPress('X'); });
        EXPECT_EQ(Reported(), (std::vector<int>{2, 4, 7}));
        Table().MarkSaved();
        command(*this);
        EXPECT_TRUE(Reported().empty());
        // Reported() makes this same query, so this asks a second time: a lapsed report must stay
        // lapsed.
        EXPECT_TRUE(Table().Reported.Rules(Table().sgrConditions).empty());
    }
}

// A file of as many rules replaces them all the same.
TEST_F(Findings, TheReportLapsesWhenAFileOfTheSameSizeIsOpened) {
    // One condition gives two rules, both unmarked. The file opened below also has two, so a
    // changed column count cannot be what ends the report.
    BuildTable("A", "Act");
    Click(&TfrmDecisionTableMain::CheckCompleteness2Click);
    ASSERT_EQ(Reported(), (std::vector<int>{0, 1}));
    platform.ChooseInOpenDialog(WriteFile("same.dtf", testing_support::TableFileText("A", "--")));
    Click(&TfrmDecisionTableMain::Open1Click);
    ASSERT_EQ(Table().sgrConditions.ColCount(), 2);
    EXPECT_TRUE(Reported().empty());
}

// The last number is 2^20 - 1, the highest rule of a table with 20 conditions, since numbering
// starts at 0.
TEST_F(Findings, RulesAreNamedByTheNumberTheMessagesUse) {
    EXPECT_EQ(RuleCaption(0), "Rule 0");
    EXPECT_EQ(RuleCaption(17), "Rule 17");
    EXPECT_EQ(RuleCaption(1048575), "Rule 1048575");
}

// The cleared cell must hold a dash and not be empty, which RowsOf would show as a dot.
TEST_F(Findings, DeleteSetsTheCurrentMarkBackToADash) {
    BuildMarked("XXXXXXXX");
    Table().MarkSaved();
    Table().sgrActions.SetCurrent(3, 0);
    Run([&] { Table().ClearCurrentMark(); });
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"XXX-XXXX"});
    EXPECT_TRUE(Table().Modified());
}

// The recent files are listed newest first; folder is the expected result.
struct FolderCase {
    const char* current;
    std::vector<std::string> recent;
    const char* folder;
};

TEST(DialogFolder, IsTheCurrentOrMostRecentFilesFolder) {
    // A current file wins over the recent ones, even when its name has no folder: "a.dtf" gives ""
    // and not "/old". A file in the root keeps the slash, and a backslash separates folders too.
    const FolderCase cases[] = {
        {"", {}, ""},
        {"/tables/a.dtf", {"/old/b.dtf"}, "/tables"},
        {"", {"/old/b.dtf", "/older/c.dtf"}, "/old"},
        {"/a.dtf", {}, "/"},
        {"C:\\tables\\a.dtf", {}, "C:\\tables"},
        {"a.dtf", {"/old/b.dtf"}, ""},
    };
    for (const FolderCase& c : cases) {
        TMRUManager recent;
        // Added from the back because the last one added counts as the most recent: "/older/c.dtf"
        // goes in first, then "/old/b.dtf", which gives "/old".
        for (auto name = c.recent.rbegin(); name != c.recent.rend(); ++name) {
            recent.Add(*name);
        }
        EXPECT_EQ(DialogFolder(c.current, recent), c.folder) << c.current;
    }
}

TEST_F(Findings, TheDialogsStartInTheFolderOfTheCurrentOrMostRecentFile) {
    // With no current file and no recent one, the folder is empty.
    platform.CancelOpenDialog();
    Click(&TfrmDecisionTableMain::Open1Click);
    EXPECT_EQ(platform.openDialogs.back().folder, "");

    const std::string file = WriteFile("first.dtf", testing_support::TableFileText("A", "X-"));
    platform.ChooseInOpenDialog(file);
    Click(&TfrmDecisionTableMain::Open1Click);
    platform.CancelSaveDialog();
    Click(&TfrmDecisionTableMain::Saveas1Click);
    const std::string folder = file.substr(0, file.find_last_of('/'));
    EXPECT_EQ(platform.saveDialogs.back().folder, folder);
    // The exports' dialogs too, the code's as the HTML's.
    const auto exportStartsIn = [this](const std::function<void()>& entry,
                                       const std::string& expected) {
        platform.CancelSaveDialog();
        entry();
        EXPECT_EQ(platform.saveDialogs.back().folder, expected);
    };
    exportStartsIn([this] { Click(&TfrmDecisionTableMain::tohtml1Click); }, folder);
    exportStartsIn([this] { ExportTo("C"); }, folder);

    // After New the table is untitled: the most recent file's folder.
    Click(&TfrmDecisionTableMain::New1Click);
    platform.CancelOpenDialog();
    Click(&TfrmDecisionTableMain::Open1Click);
    EXPECT_EQ(platform.openDialogs.back().folder, folder);
    exportStartsIn([this] { ExportTo("Python"); }, folder);
    // Also proves that each dialog really opened. Had an export opened none, back() would still
    // show the previous dialog, often with the same folder.
    EXPECT_TRUE(platform.AllAnswersUsed());
}

} // namespace
} // namespace verilune
