// Edit, Analyse and Add missing rules through the main form: the findings kept for the panel and
// lapsing with the table, a chosen finding's rules reported, the navigator fed, and Add missing
// rules as one step of the history.

#include <gtest/gtest.h>

#include "support/Workbench.h"
#include "table/FormDecisionTable.h"
#include "table/IncompleteRules.h"
#include "table/history/DocumentHistory.h"

namespace verilune {
namespace {

class AnalysisCommands : public testing_support::Workbench {};

// Two conditions give four rules. With rules 0 and 1 marked, the findings start with the unmarked
// rules 2 and 3, so the mergeable pair 0-1 stands at index 2, the index used below.
TEST_F(AnalysisCommands, AnalyseKeepsEveryFindingUntilTheTableChanges) {
    BuildTable("Member\r\nBig order", "Discount");
    Table().sgrActions.SetCell(0, 0, "X");
    Table().sgrActions.SetCell(1, 0, "X");
    Click(&TfrmDecisionTableMain::Analyse1Click);
    const Findings* findings = Main().Analysis.Current(Table().sgrConditions);
    ASSERT_NE(findings, nullptr);
    // Rules 2 and 3 without a mark, 0 and 1 mergeable, and so are 2 and 3.
    ASSERT_EQ(findings->Count(), 4u);
    EXPECT_EQ(findings->Kind(0), FindingKind::Unmarked);
    EXPECT_EQ(findings->RulesText(0), "2");
    EXPECT_EQ(findings->Kind(2), FindingKind::Mergeable);
    EXPECT_EQ(findings->RulesText(2), "0-1");
    EXPECT_EQ(Main().TakeStatusMessage(), "Analyse: 4 findings.");
    // Taking the status message empties it, so the second call gives an empty text.
    EXPECT_EQ(Main().TakeStatusMessage(), "");
    EXPECT_TRUE(platform.messages.empty());

    // The argument is the index of a finding, not a rule number: finding 2 is the pair 0-1, so
    // both rules are reported and the condition grid stands at the first of them.
    Run([&] { Main().SelectFinding(2); });
    EXPECT_EQ(Table().Reported.Rules(Table().sgrConditions), (std::vector<int>{0, 1}));
    EXPECT_EQ(Table().sgrConditions.Col(), 0);
    EXPECT_EQ(Table().Steps.Current(), 2);
    EXPECT_EQ(Main().Analysis.NavigatorFinding(Table()), std::optional<std::size_t>{2});

    // Reduce merges rules 0 and 1, so the kept findings would name columns that have since changed
    // or gone.
    Click(&TfrmDecisionTableMain::Reduce1Click);
    EXPECT_EQ(Main().Analysis.Current(Table().sgrConditions), nullptr);
}

TEST_F(AnalysisCommands, AddMissingRulesIsOneStepAndACompleteTableIsToldSo) {
    BuildTable("Member\r\nBig order", "Discount");
    // With all four rules marked first, a rule without a mark later on can only be an added one.
    for (int rule = 0; rule < 4; ++rule) {
        Table().sgrActions.SetCell(rule, 0, "X");
    }
    Table().sgrConditions.SetCurrent(1, 0);
    Table().sgrActions.SetCurrent(1, 0);
    Run([this] { Table().Deleterule1Click(); });
    ASSERT_EQ(Table().sgrConditions.ColCount(), 3);

    Click(&TfrmDecisionTableMain::AddMissingRules1Click);
    EXPECT_EQ(Table().sgrConditions.ColCount(), 4);
    EXPECT_EQ(Main().TakeStatusMessage(), "Added 1 rule to mark.");
    EXPECT_EQ(History().UndoCaption(), "Undo Add missing rules");
    // The added rule comes last, as column 3 and not back in place 1, and it arrives without a
    // mark.
    EXPECT_EQ(Table().Reported.Rules(Table().sgrConditions), std::vector<int>{3});
    EXPECT_EQ(IncompleteRules(Table().sgrActions), std::vector<int>{3});

    // The second run finds nothing to add and must leave no step, or the Undo below would not take
    // back the added rule.
    Click(&TfrmDecisionTableMain::AddMissingRules1Click);
    EXPECT_EQ(Main().TakeStatusMessage(), "The table is complete: no rules are missing.");
    EXPECT_EQ(History().UndoCaption(), "Undo Add missing rules");

    Click(&TfrmDecisionTableMain::Undo1Click);
    EXPECT_EQ(Table().sgrConditions.ColCount(), 3);
    EXPECT_EQ(History().UndoCaption(), "Undo Delete rule");
}

TEST_F(AnalysisCommands, BeforeATableIsBuiltNeitherCommandDoesAnything) {
    Click(&TfrmDecisionTableMain::Analyse1Click);
    Click(&TfrmDecisionTableMain::AddMissingRules1Click);
    EXPECT_EQ(Main().Analysis.Current(Table().sgrConditions), nullptr);
    // No error and no undo step show that the clicks were ignored, not refused.
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_FALSE(History().CanUndo());
}

} // namespace
} // namespace verilune
