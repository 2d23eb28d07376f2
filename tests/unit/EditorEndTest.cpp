// The double-click editors keep what was typed: Escape cancels the edit, a refused edit stays in
// the editor with its text, and blank lines leave the variables and statements in line.

#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::RowsOf;
using testing_support::Workbench;

// Runs the two double-click editors through to their end, whether accepted, cancelled or refused.
// The fixture gives each condition a variable and each action a statement on the same line number,
// the pairing these tests watch.
class EditorEnd : public Workbench {
public:
    EditorEnd() {
        BuildTable("A\r\nB", "Act\r\nOther");
        Conditions().mmoCondVars.SetText("a\r\nb\r\n");
        Actions().mmoActionStatements.SetText("act();\r\nother();");
        Table().sgrActions.SetCell(1, 0, "X");
        // Comes after the setup, so that CanUndo tells only of edits made by the test.
        History().Clear(true);
    }

    // Everything the edits touch, in one text.
    std::string State() {
        // Only the first row of each matrix is included. That is enough to notice a rebuild for
        // another number of conditions, since the row's length changes with it.
        return Conditions().mmoConditions.Text() + "|" + Conditions().mmoCondVars.Text() + "|" +
               Actions().mmoActionDescs.Text() + "|" + Actions().mmoActionStatements.Text() + "|" +
               Table().mmoConditions2.Text() + "|" + Table().mmoActions2.Text() + "|" +
               RowsOf(Table().sgrConditions)[0] + "|" + RowsOf(Table().sgrActions)[0] + "|" +
               (Table().Modified() ? "modified" : "saved");
    }
};

TEST_F(EditorEnd, EscapeInEitherEditorLeavesTheListsAndTheTableAsBefore) {
    const std::string before = State();
    // Both lists are changed before Escape, so both have to be put back. Had the third condition
    // been accepted, the matrices would have grown from four columns to eight.
    platform.WhileModalThenEscape([this] {
        Conditions().mmoConditions.SetText("A\r\nB\r\nC");
        Conditions().mmoCondVars.SetText("x\r\ny\r\nz");
    });
    Run([this] { Table().mmoConditions2DblClick(); });
    EXPECT_EQ(State(), before);
    platform.WhileModalThenEscape([this] {
        Actions().mmoActionDescs.SetText("New");
        Actions().mmoActionStatements.SetText("new();");
    });
    Run([this] { Table().mmoActions2DblClick(); });
    EXPECT_EQ(State(), before);
    // A cancelled edit leaves no undo step, and it is not reported as an error either.
    EXPECT_FALSE(History().CanUndo());
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(EditorEnd, ARefusedEditStaysInTheEditorWithWhatWasTyped) {
    std::string conditions;
    for (int i = 0; i < 21; ++i) {
        conditions += "C" + std::to_string(i) + "\r\n";
    }
    std::string shownAfterRefusal;
    // The two scripts are used in order: this one for the first opening, the next for the opening
    // that follows the refusal.
    platform.WhileModal([&] { Conditions().mmoConditions.SetText(conditions); });
    platform.WhileModal([&] {
        // Read before the text is replaced, so it shows what the editor held when it came back.
        shownAfterRefusal = Conditions().mmoConditions.Text();
        Conditions().mmoConditions.SetText("C0\r\nC1\r\nC2");
    });
    Run([this] { Table().mmoConditions2DblClick(); });
    EXPECT_EQ(platform.errors,
              std::vector<std::string>{"A decision table can have at most 20 conditions."});
    EXPECT_EQ(shownAfterRefusal, conditions);
    EXPECT_EQ(platform.modalForms.size(), 2u) << "the editor opened again";
    EXPECT_EQ(Table().mmoConditions2.Text(), "C0\r\nC1\r\nC2");
    // The second text is accepted: three conditions give 2^3 = 8 rules.
    EXPECT_EQ(Table().sgrConditions.ColCount(), 8);
}

TEST_F(EditorEnd, AnActionsEditPastTheBudgetStaysInTheEditor) {
    std::string actions;
    // With twenty conditions there are 1,048,576 rules, so 300 actions would need 314,572,800
    // cells. The two actions of the second attempt need 2,097,152 and are accepted.
    for (int i = 0; i < 300; ++i) {
        actions += "A" + std::to_string(i) + "\r\n";
    }
    Run([this] { Main().New1Click(); });
    std::string twenty;
    for (int i = 0; i < 20; ++i) {
        twenty += "C" + std::to_string(i) + "\r\n";
    }
    BuildTable(twenty, "Act");
    platform.WhileModal([&] { Actions().mmoActionDescs.SetText(actions); });
    platform.WhileModal([&] { Actions().mmoActionDescs.SetText("Act\r\nSecond"); });
    Run([this] { Table().mmoActions2DblClick(); });
    EXPECT_EQ(platform.errors, std::vector<std::string>{"The decision table is too large."});
    EXPECT_EQ(Table().mmoActions2.Text(), "Act\r\nSecond");
    EXPECT_EQ(Table().sgrActions.RowCount(), 2);
}

// One edit of both lists and its outcome. The variables are compared as a whole text, the
// conditions only by how many lines remain.
struct BlankLineCase {
    const char* name;
    const char* conditions;
    const char* variables;
    const char* variablesAfter;
    int conditionsAfter;
};

TEST_F(EditorEnd, ABlankConditionLineTakesTheBlankVariableBesideIt) {
    const std::vector<BlankLineCase> cases = {
        {"a line added after the final line break", "A\r\nB\r\n\r\nC", "a\r\nb\r\n\r\nc",
         "a\r\nb\r\nc", 3},
        {"blank lines in the middle", "A\r\n \r\n\r\nB", "a\r\n\r\n\t\r\nb\r\n", "a\r\nb\r\n", 2},
        {"a variable typed beside a blank line stays", "A\r\n\r\nB", "a\r\nkept\r\nb",
         "a\r\nkept\r\nb", 2},
        {"variables shorter than the conditions", "A\r\n\r\nB\r\nC", "a", "a", 3},
    };
    // The cases run on one table, but each sets both lists in full, so nothing from the case
    // before matters.
    for (const BlankLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform.WhileModal([&] {
            Conditions().mmoConditions.SetText(c.conditions);
            Conditions().mmoCondVars.SetText(c.variables);
        });
        Run([this] { Table().mmoConditions2DblClick(); });
        EXPECT_EQ(Conditions().mmoCondVars.Text(), c.variablesAfter);
        EXPECT_EQ(Table().mmoConditions2.Count(), c.conditionsAfter);
    }
}

} // namespace
} // namespace verilune
