// Commands that fail change nothing: the build from the pages and the double-click edits check
// the table's size before they touch it, and the import reads and checks its plan before New.
#include <filesystem>
#include <string>

#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::RowsOf;
using testing_support::Workbench;
using Main = TfrmDecisionTableMain;

const std::string TooLarge = "The decision table is too large.";

// Count lines "<prefix>0", "<prefix>1", ..., each followed by a line break.
std::string Lines(const std::string& prefix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += prefix + std::to_string(i) + "\r\n";
    }
    return text;
}

using FailedCommand = Workbench;

// Twenty conditions give 2^20 rules; 257 actions then pass the grids' budget. Nothing of the
// table is built, and no file is written that Open would refuse: Save as, which writes what the
// pages would build while no table is, refuses too.
TEST_F(FailedCommand, ATableTooLargeToBuildChangesNothingAndIsNeverSaved) {
    Conditions().mmoConditions.SetText(Lines("C", 20));
    Actions().mmoActionDescs.SetText(Lines("A", 256));
    Click(&Main::bbtDecisionTableClick);

    EXPECT_EQ(platform.errors, std::vector<std::string>{TooLarge});
    EXPECT_EQ(Main().ActivePage(), Page::Conditions);
    EXPECT_TRUE(Main().PageButtonsEnabled());
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    EXPECT_EQ(Table().mmoActions2.Text(), "");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 5);
    EXPECT_EQ(Table().sgrConditions.StoredCols(), 0);
    EXPECT_EQ(Table().sgrActions.ColCount(), 5);
    EXPECT_FALSE(Table().Modified());

    const std::string path = folder.File("saved.dtf");
    platform.ChooseInSaveDialog(path);
    Click(&Main::Saveas1Click);
    EXPECT_EQ(platform.errors, (std::vector<std::string>{TooLarge, TooLarge}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A table of one rule and 300 actions: twenty conditions would make it 2^20 rules wide.
TEST_F(FailedCommand, AConditionsEditThatWouldPassTheBudgetChangesNothing) {
    BuildTable("", Lines("A", 300));
    Table().MarkSaved();
    EditConditions(Lines("C", 20));

    EXPECT_EQ(platform.errors, std::vector<std::string>{TooLarge});
    EXPECT_EQ(Table().mmoConditions2.Text(), "");
    EXPECT_EQ(Table().sgrConditions.ColCount(), 1);
    EXPECT_EQ(Table().sgrConditions.StoredCols(), 0);
    EXPECT_EQ(Table().sgrActions.ColCount(), 1);
    EXPECT_EQ(Table().sgrActions.RowCount(), 301);
    EXPECT_FALSE(Table().Modified());
}

TEST_F(FailedCommand, AnActionsEditThatWouldPassTheBudgetChangesNothing) {
    BuildTable(Lines("C", 20), "A");
    Table().MarkSaved();
    EditActions(Lines("A", 300));

    EXPECT_EQ(platform.errors, std::vector<std::string>{TooLarge});
    EXPECT_EQ(Table().mmoActions2.Text(), "A\r\n");
    EXPECT_EQ(Table().sgrActions.ColCount(), 1 << 20);
    EXPECT_EQ(Table().sgrActions.RowCount(), 1);
    EXPECT_FALSE(Table().Modified());
}

// The plan is read and checked before New asks its question or clears anything.
TEST_F(FailedCommand, AnImportOfAPlanTooLargeOrUnreadableAsksNothingAndChangesNothing) {
    std::string tooMany = "Corvale plan\r\n";
    for (int i = 0; i < 21; ++i) {
        tooMany += "CO_C" + std::to_string(i) + "_\r\n";
    }
    tooMany += "AC_Act_\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {WriteFile("many.btt", tooMany), "A decision table can have at most 20 conditions."},
        {folder.File("missing.btt"), "Cannot open file " + folder.File("missing.btt") + "."},
    };
    BuildTable("A", "B");
    Run([this] { Table().sgrActionsKeyPress('X'); });
    for (const auto& [plan, error] : cases) {
        SCOPED_TRACE(plan);
        platform.errors.clear();
        platform.ChooseInOpenDialog(plan);
        EXPECT_FALSE(Click(&Main::fromcorvale1Click));
        EXPECT_EQ(platform.errors, std::vector<std::string>{error});
        EXPECT_TRUE(platform.questions.empty());
        EXPECT_EQ(Table().mmoConditions2.Text(), "A\r\n");
        EXPECT_EQ(Conditions().mmoConditions.Text(), "A");
        EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"X-"});
        EXPECT_TRUE(Table().Modified());
    }
}

} // namespace
} // namespace verilune
