// The structure edits keep each rule's marks with that rule: the table after an edit, after its
// undo and after its redo, cell for cell; and the generated decision tree of the table agrees
// before and after on every input whose meaning the edit must keep.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EditedTable.h"
#include "codegen/Evaluation.h"
#include "codegen/Language.h"
#include "codegen/RuleSet.h"
#include "codegen/TreeBuilding.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;

using testing_support::EditedTable;

// The bar after each line keeps an empty list ("") apart from a list of one empty line ("|").
std::string Lines(const TextList& list) {
    std::string text;
    for (const std::string& line : list.Lines()) {
        text += line + "|";
    }
    return text;
}

// The document in one line: conditions, variables, condition rows, actions, statements, action
// rows.
std::string Dump(const CodegenDocument& document) {
    // Six parts are joined by single spaces, and an empty part still leaves its spaces. A table
    // whose last action was removed therefore has three spaces between its condition rows and the
    // "--/" of its action row. The expected strings below depend on this.
    return Lines(document.table.mmoConditions2) + " " + Lines(document.frmConditions.mmoCondVars) +
           " " + EditedTable::Rows(document.table.sgrConditions) + " " +
           Lines(document.table.mmoActions2) + " " +
           Lines(document.frmActions.mmoActionStatements) + " " +
           EditedTable::Rows(document.table.sgrActions);
}

// The edit runs on the table made from conditions and actions, one string per grid row and one
// character per rule; expected is the Dump after it.
struct EditCase {
    const char* name;
    std::vector<std::string> conditions;
    std::vector<std::string> actions;
    std::function<void(TableEdits&)> edit;
    const char* expected;
};

TEST(StructureEdits, EachEditGivesTheTableExpectedAndUndoAndRedoGiveBothBack) {
    // An inserted condition doubles the rules, and both copies keep the old mark. With YYNN/YNYN
    // and XX-X, a new top row repeats the whole action row (XX-XXX-X), while a new bottom row
    // repeats each mark in place (XXXX--XX). Removing a condition merges rules that become equal:
    // without the first row of YYYYNNNN/YYNNYYNN/YNYNYNYN, rules 0 and 4 are both YY with X, and
    // eight rules become four. In a reduced table a dash is compared like any other cell, so "--Y"
    // becomes "-Y".
    const std::vector<EditCase> cases = {
        {"insert condition at the top",
         {"YYNN", "YNYN"},
         {"XX-X"},
         [](TableEdits& e) { e.InsertCondition(0, "New", "n"); },
         "New|Condition 0|Condition 1| n|c0|c1| YYYYNNNN/YYNNYYNN/YNYNYNYN/ Action 0| a0();| "
         "XX-XXX-X/"},
        {"insert condition in the middle",
         {"YYNN", "YNYN"},
         {"XX-X"},
         [](TableEdits& e) { e.InsertCondition(1, "New", "n"); },
         "Condition 0|New|Condition 1| c0|n|c1| YYYYNNNN/YYNNYYNN/YNYNYNYN/ Action 0| a0();| "
         "XXXX-X-X/"},
        {"insert condition at the bottom",
         {"YYNN", "YNYN"},
         {"XX-X"},
         [](TableEdits& e) { e.InsertCondition(2, "New", "n"); },
         "Condition 0|Condition 1|New| c0|c1|n| YYYYNNNN/YYNNYYNN/YNYNYNYN/ Action 0| a0();| "
         "XXXX--XX/"},
        {"insert condition into a reduced table keeps its dashes",
         {"Y-", "-N"},
         {"X-"},
         [](TableEdits& e) { e.InsertCondition(1, "New", "n"); },
         "Condition 0|New|Condition 1| c0|n|c1| YY--/YNYN/--NN/ Action 0| a0();| XX--/"},
        {"remove condition merges the rules that become equal",
         {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"},
         {"XX-XXX-X"},
         [](TableEdits& e) { e.RemoveCondition(0); },
         "Condition 1|Condition 2| c1|c2| YYNN/YNYN/ Action 0| a0();| XX-X/"},
        {"remove condition keeps rules that stay apart and their dashes",
         {"YN-", "--Y"},
         {"XX-"},
         [](TableEdits& e) { e.RemoveCondition(0); },
         "Condition 1| c1| -Y/ Action 0| a0();| X-/"},
        {"remove the last condition leaves one rule",
         {"YN"},
         {"XX"},
         [](TableEdits& e) { e.RemoveCondition(0); },
         "  ./ Action 0| a0();| X/"},
        {"move condition down swaps rows, descriptions and variables",
         {"YYNN", "YNYN"},
         {"XX-X"},
         [](TableEdits& e) { e.MoveCondition(0, 1); },
         "Condition 1|Condition 0| c1|c0| YNYN/YYNN/ Action 0| a0();| XX-X/"},
        {"insert action gives a row of dashes",
         {"YN"},
         {"X-", "-X"},
         [](TableEdits& e) { e.InsertAction(1, "New", "n();"); },
         "Condition 0| c0| YN/ Action 0|New|Action 1| a0();|n();|a1();| X-/--/-X/"},
        {"remove action keeps the other marks",
         {"YN"},
         {"X-", "-X", "XX"},
         [](TableEdits& e) { e.RemoveAction(1); },
         "Condition 0| c0| YN/ Action 0|Action 2| a0();|a2();| X-/XX/"},
        {"remove the only action leaves a row of dashes",
         {"YN"},
         {"XX"},
         [](TableEdits& e) { e.RemoveAction(0); },
         "Condition 0| c0| YN/   --/"},
        {"move action up swaps rows, descriptions and statements",
         {"YN"},
         {"X-", "-X"},
         [](TableEdits& e) { e.MoveAction(1, -1); },
         "Condition 0| c0| YN/ Action 1|Action 0| a1();|a0();| -X/X-/"},
    };
    // Each case gets a fresh table, so CanUndo can be true only through the edit under test, and a
    // single Undo must reach the starting state.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditedTable table;
        table.document.Set(c.conditions, c.actions);
        const std::string before = Dump(table.document);
        c.edit(table.edits);
        EXPECT_EQ(Dump(table.document), c.expected);
        ASSERT_TRUE(table.history.CanUndo());
        table.history.Undo();
        EXPECT_EQ(Dump(table.document), before);
        table.history.Redo();
        EXPECT_EQ(Dump(table.document), c.expected);
    }
}

// A refused edit is judged by its exact message, which names the two clashing rules by their
// numbers counted from 0.
struct RefusalCase {
    const char* name;
    std::vector<std::string> conditions;
    std::vector<std::string> actions;
    std::function<void(TableEdits&)> edit;
    const char* message;
};

TEST(StructureEdits, RefusalsNameTheFirstClashAndChangeNothing) {
    // Removing a condition is refused when two rules become equal but differ in their actions.
    // Without the first row of YYNN/YNYN, rules 0 and 2 are both Y with marks X and -, while rules
    // 1 and 3 are both N with X and would merge. Without the second row and with XXX-, rules 0 and
    // 1 agree and the clash is between 2 and 3. A description of a space and a tab counts as
    // blank.
    const std::vector<RefusalCase> cases = {
        {"rules 0 and 2 differ without condition 0",
         {"YYNN", "YNYN"},
         {"XX-X"},
         [](TableEdits& e) { e.RemoveCondition(0); },
         "The condition \"Condition 0\" cannot be removed: without it rules 0 and 2 have the same "
         "conditions but different actions."},
        {"the first pair in reading order",
         {"YYNN", "YNYN"},
         {"XXX-"},
         [](TableEdits& e) { e.RemoveCondition(1); },
         "The condition \"Condition 1\" cannot be removed: without it rules 2 and 3 have the same "
         "conditions but different actions."},
        {"a blank description",
         {"YN"},
         {"X-"},
         [](TableEdits& e) { e.InsertCondition(0, " \t", "v"); },
         "A condition needs a description."},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditedTable table;
        table.document.Set(c.conditions, c.actions);
        const std::string before = Dump(table.document);
        // The message stays empty if the edit does not throw, so an edit wrongly accepted fails
        // the comparison below.
        std::string message;
        try {
            c.edit(table.edits);
        } catch (const Error& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Dump(table.document), before);
        EXPECT_FALSE(table.history.CanUndo());
    }
}

TEST(StructureEdits, ATwentyFirstConditionIsRefused) {
    EditedTable table;
    table.document.Set({"YN"}, {"X-"});
    // The table starts with one condition, so these 19 inserts bring it to 20. Each one doubles
    // the rules: 2 columns doubled 19 times give the 2^20 asserted below, and the next insert is
    // the first one over the limit.
    for (int i = 1; i < 20; ++i) {
        table.edits.InsertCondition(0, "C" + std::to_string(i), "");
    }
    ASSERT_EQ(table.document.table.sgrConditions.ColCount(), 1 << 20);
    std::string message;
    try {
        table.edits.InsertCondition(0, "C20", "");
    } catch (const Error& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "A decision table can have at most 20 conditions.");
    EXPECT_EQ(table.document.table.sgrConditions.RowCount(), 20);
    EXPECT_EQ(table.document.table.mmoConditions2.Count(), 20);
    EXPECT_EQ(table.history.UndoCaption(), "Undo Insert condition");
}

// What the generated decision tree does on each input: the statements it runs, "" where none.
std::vector<std::string> GeneratedMeaning(const CodegenDocument& document) {
    const RuleSet rules = ReadRuleSet(document.table, *FindLanguage("C"));
    const Evaluation evaluation = Evaluate(rules);
    // The comparison needs one outcome for each input, so a table that Evaluate finds ambiguous
    // counts as a failure here.
    EXPECT_FALSE(evaluation.ambiguity);
    const int conditions = rules.ConditionCount();
    const ChosenTree chosen = BuildDecisionTree(evaluation.outcomes, conditions);
    std::vector<std::string> meaning;
    // An input is a number with one bit per condition, condition 0 in the highest bit, as
    // WithoutBit and SwappedBits assume. The position in the returned list is the input itself, so
    // lists from before and after an edit can be matched by index.
    for (std::uint32_t input = 0; input < evaluation.outcomes.size(); ++input) {
        std::string statements;
        const std::uint32_t outcome =
            testing_support::Decide(chosen.tree, chosen.root, input, conditions);
        // The outcome found by the tree is an index into rules.outcomes, which holds the actions
        // to run. Their statements are joined in that order, so a change of order changes the
        // meaning too.
        for (const int action : rules.outcomes[outcome]) {
            statements += rules.actions[static_cast<std::size_t>(action)].statement;
        }
        meaning.push_back(statements);
    }
    return meaning;
}

// The input of the table without condition `row` of n + 1: that condition's bit left out.
std::uint32_t WithoutBit(std::uint32_t input, int row, int conditionsAfter) {
    // Row 0 is the highest bit. With three conditions and row 1 the bit is 1: input 101 in binary
    // keeps its low part 1, its high part 1 moves down one place, and the result is 11. For the
    // bottom row the bit is 0, the mask is 0 and the input is just shifted right.
    const int bit = conditionsAfter - 1 - row;
    const std::uint32_t low = input & ((std::uint32_t{1} << bit) - 1);
    return ((input >> (bit + 1)) << bit) | low;
}

std::uint32_t SwappedBits(std::uint32_t input, int first, int second, int conditions) {
    const int a = conditions - 1 - first;
    const int b = conditions - 1 - second;
    // Two equal bits need no swap, and two different ones are swapped by flipping both. With three
    // conditions, swapping rows 0 and 1 turns 100 into 010 and leaves 110 as it is.
    if (((input >> a) & 1) != ((input >> b) & 1)) {
        input ^= (std::uint32_t{1} << a) | (std::uint32_t{1} << b);
    }
    return input;
}

TEST(StructureEdits, TheGeneratedCodeMeansTheSameBeforeAndAfter) {
    testing_support::RandomTables random(23);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EditedTable table;
        // The rounds go through 1 to 5 conditions, with full tables in even rounds and reduced
        // ones in odd rounds.
        const int conditions = 1 + round % 5;
        if (round % 2 == 0) {
            random.Full(table.document, conditions, 3, 1 + round % 4);
        } else {
            random.Reduced(table.document, conditions, 3, 1 + round % 3);
        }
        const std::vector<std::string> before = GeneratedMeaning(table.document);
        const std::string dump = Dump(table.document);
        // The remainder runs from 0 to conditions, so inserting below the last row is covered as
        // well.
        const int row = round % (conditions + 1);

        table.edits.InsertCondition(row, "New", "n");
        const std::vector<std::string> inserted = GeneratedMeaning(table.document);
        for (std::uint32_t input = 0; input < inserted.size(); ++input) {
            // The new condition must not matter: the two inputs that differ in its bit alone map
            // to the same old input and must run the same statements.
            ASSERT_EQ(inserted[input], before[WithoutBit(input, row, conditions + 1)])
                << "input " << input;
        }
        // The removal must merge each pair of rules the insert made. The dump is compared and not
        // just the meaning, so dashes and the order of the rules must come back too.
        table.edits.RemoveCondition(row);
        EXPECT_EQ(Dump(table.document), dump) << "insert then remove is the identity";

        // A single condition has no neighbour to change places with, and the remainder below would
        // divide by zero. The line chosen is at most conditions - 2, so line + 1 is still a row of
        // the table.
        if (conditions > 1) {
            const int line = round % (conditions - 1);
            table.edits.MoveCondition(line, 1);
            const std::vector<std::string> moved = GeneratedMeaning(table.document);
            for (std::uint32_t input = 0; input < moved.size(); ++input) {
                ASSERT_EQ(moved[input], before[SwappedBits(input, line, line + 1, conditions)]);
            }
        }
        // These four edits cancel out: the first two actions change places, a new one comes and
        // goes between them, and they change back. Each edit is one step, so four undos return to
        // the state before the first; the redo and undo that follow repeat the first move and take
        // it back.
        table.edits.MoveAction(0, 1);
        table.edits.InsertAction(1, "New", "");
        table.edits.RemoveAction(1);
        table.edits.MoveAction(1, -1);
        table.history.Undo();
        table.history.Undo();
        table.history.Undo();
        table.history.Undo();
        table.history.Redo();
        table.history.Undo();
        // This takes back the condition move, which was made only with more than one condition.
        // The insert and removal of the condition stay in the history, as together they left the
        // table unchanged.
        if (conditions > 1) {
            table.history.Undo();
        }
        EXPECT_EQ(GeneratedMeaning(table.document), before);
        EXPECT_EQ(Dump(table.document), dump);
    }
}

} // namespace
} // namespace verilune
