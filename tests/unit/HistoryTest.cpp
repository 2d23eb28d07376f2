// The undo history against recorded states: random edits on random tables, each undone and done
// again, must give back every state exactly, the values outside the matrices' size included,
// and Modified must say whether the document is still the one last saved.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SameGrid.h"
#include "TableDocument.h"
#include "table/history/DocumentHistory.h"
#include "table/history/GridSnapshot.h"

namespace verilune {
namespace {

using testing_support::TableDocument;

// Every value a grid stores, its size and the lists: what the document is, cursor aside.
std::string Dump(const TableDocument& document) {
    std::string text;
    for (const TextList* list :
         {&document.frmConditions.mmoConditions, &document.frmConditions.mmoCondVars,
          &document.frmActions.mmoActionDescs, &document.frmActions.mmoActionStatements,
          &document.table.mmoConditions2, &document.table.mmoActions2}) {
        text += "[" + list->Text() + "]\n";
    }
    for (const StringGrid* grid : {&document.table.sgrConditions, &document.table.sgrActions}) {
        text += std::to_string(grid->ColCount()) + "x" + std::to_string(grid->RowCount()) + "\n";
        // Values can lie outside the size, and the size can exceed what is stored, so the larger
        // of the two counts. One more row and column are read to show up anything just past the
        // edge.
        const int cols = std::max(grid->ColCount(), grid->StoredCols()) + 1;
        const int rows = std::max(grid->RowCount(), grid->StoredRows()) + 1;
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                const std::string cell = grid->Cell(col, row);
                // Brackets keep a cell holding XX apart from two cells holding X, and make an
                // empty cell visible as <>.
                text += cell.size() == 1 ? cell : "<" + cell + ">";
            }
            text += "\n";
        }
    }
    return text;
}

class RandomEdits {
public:
    RandomEdits(std::uint32_t seed, TableDocument& document, DocumentHistory& history)
        : random_(seed), document_(document), history_(history) {}

    // Gives 0 to bound - 1. The bound must be above zero, as it is the divisor.
    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }

    void BuildTable() {
        std::string conditions;
        // Counting down to 0 inclusive gives one to six conditions, and below one to three
        // actions, so neither list is ever empty.
        for (int c = Below(6); c >= 0; --c) {
            conditions += "Condition " + std::to_string(c) + "\r\n";
        }
        std::string actions;
        for (int a = Below(3); a >= 0; --a) {
            actions += "Action " + std::to_string(a) + "\r\n";
        }
        history_.RecordWhole("DecisionTable", [&] { document_.Build(conditions, actions); });
    }

    // One edit of the kinds the commands record; Save marks the present state as saved.
    std::string Edit() {
        TfrmDecisionTable& table = document_.table;
        switch (Below(7)) {
        case 0:
        case 1: {
            static const char* const marks[] = {"X", "x", "-", "", "XX", " "};
            const int col = Below(table.sgrActions.ColCount());
            const int row = Below(table.sgrActions.RowCount());
            const std::string mark = marks[Below(6)];
            history_.RecordMark("typing", col, row,
                                [&] { table.sgrActions.SetCell(col, row, mark); });
            return "mark";
        }
        case 2:
            if (table.sgrConditions.ColCount() > 1) {
                table.sgrConditions.SetCurrent(Below(table.sgrConditions.ColCount()), 0);
                // The page records it into the history it is attached to.
                table.Deleterule1Click();
            }
            return "delete";
        case 3:
            history_.RecordWhole("Reduce", [&] { table.ReduceRules(); });
            return "reduce";
        case 4:
            BuildTable();
            return "build";
        case 5:
            history_.RecordLists("edit", [&] {
                table.mmoActions2.Append("Another action " + std::to_string(Below(100)));
            });
            return "lists";
        default:
            history_.MarkSaved();
            return "save";
        }
    }

private:
    std::mt19937 random_;
    TableDocument& document_;
    DocumentHistory& history_;
};

TEST(History, UndoAndRedoGiveBackEveryStateAndModifiedFollowsTheSavedOne) {
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        TableDocument document;
        DocumentHistory history(document.table, document.frmConditions, document.frmActions);
        RandomEdits edits(seed, document, history);
        edits.BuildTable();
        history.Clear(true); // as Open leaves it

        std::vector<std::string> states{Dump(document)};
        std::string saved = states.back();
        std::vector<std::string> done;
        for (int step = edits.Below(12); step >= 0; --step) {
            const std::string kind = edits.Edit();
            done.push_back(kind);
            if (kind == "save") {
                saved = Dump(document);
            } else if (kind == "reduce" || kind == "build" || kind == "lists" ||
                       states.back() != Dump(document)) {
                // Edits that change nothing of a cell are no step of their own.
                states.push_back(Dump(document));
            }
            if (!history.Modified()) {
                ASSERT_EQ(Dump(document), saved) << seed;
            }
            ASSERT_EQ(document.table.Modified(), history.Modified());
        }
        ASSERT_EQ(states.back(), Dump(document));

        // Back to the start, a state at a time, and forward again.
        std::size_t at = states.size() - 1;
        while (history.CanUndo()) {
            history.Undo();
            ASSERT_GT(at, 0u) << seed;
            ASSERT_EQ(Dump(document), states[--at]) << "seed " << seed << " undo to " << at;
            EXPECT_EQ(history.Modified(), Dump(document) != saved || document.table.Modified())
                << seed;
        }
        ASSERT_EQ(at, 0u) << seed;
        while (history.CanRedo()) {
            history.Redo();
            ASSERT_EQ(Dump(document), states[++at]) << "seed " << seed << " redo to " << at;
        }
        ASSERT_EQ(at, states.size() - 1) << seed;
    }
}

TEST(History, ModifiedIsFalseExactlyAtTheSavedState) {
    TableDocument document;
    DocumentHistory history(document.table, document.frmConditions, document.frmActions);
    document.BuildDiscount();
    history.Clear(true);
    EXPECT_FALSE(document.table.Modified());

    history.RecordMark("typing", 2, 0, [&] { document.table.sgrActions.SetCell(2, 0, "X"); });
    EXPECT_TRUE(document.table.Modified());
    history.Undo();
    EXPECT_FALSE(document.table.Modified());
    history.Redo();
    history.MarkSaved();
    EXPECT_FALSE(document.table.Modified());
    history.Undo();
    EXPECT_TRUE(document.table.Modified());

    // A new edit after an undo leaves the saved state out of reach.
    history.RecordWhole("Reduce", [&] { document.table.ReduceRules(); });
    history.Undo();
    EXPECT_TRUE(document.table.Modified());
    EXPECT_FALSE(history.CanUndo());

    history.Clear(true);
    history.MarkUnrecordedChange();
    EXPECT_TRUE(document.table.Modified());
    history.Clear(false);
    EXPECT_TRUE(document.table.Modified());
}

TEST(History, TheBuildLeavesModifiedAsItFindsIt) {
    TableDocument document;
    DocumentHistory history(document.table, document.frmConditions, document.frmActions);
    history.RecordBuild("DecisionTable", [&] { document.Build("A\r\nB", "a"); });
    EXPECT_FALSE(document.table.Modified());
    history.RecordMark("typing", 0, 0, [&] { document.table.sgrActions.SetCell(0, 0, "X"); });
    EXPECT_TRUE(document.table.Modified());
    history.Undo();
    history.Undo();
    EXPECT_FALSE(document.table.Modified());
    history.Redo();
    EXPECT_FALSE(document.table.Modified());

    history.MarkUnrecordedChange(); // typed on a page
    history.RecordBuild("DecisionTable", [&] { document.Build("A", "a"); });
    history.Undo();
    EXPECT_TRUE(document.table.Modified());
}

TEST(History, CaptionsNameTheStepAndSayWhenOldStepsWentForMemory) {
    TableDocument document;
    document.Build("A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH", "a");
    std::size_t firstStep = 0;
    {
        TableDocument same;
        same.Build("A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH", "a");
        DocumentHistory measure(same.table, same.frmConditions, same.frmActions);
        measure.RecordWhole("Reduce", [&] { same.table.ReduceRules(); });
        firstStep = measure.Bytes();
    }
    // The matrices keep their values past the size, so every Reduce step is about as large as
    // the first: room for two of the four.
    const std::size_t budget = firstStep * 5 / 2;
    DocumentHistory history(document.table, document.frmConditions, document.frmActions, budget);
    history.Clear(true);
    EXPECT_EQ(history.UndoCaption(), "Undo");
    EXPECT_EQ(history.RedoCaption(), "Redo");

    for (int pass = 0; pass < 4; ++pass) {
        history.RecordWhole("Reduce", [&] { document.table.ReduceRules(); });
    }
    document.table.sgrConditions.SetCurrent(0, 0);
    document.table.Deleterule1Click();
    EXPECT_EQ(history.UndoCaption(), "Undo Delete rule");
    EXPECT_LE(history.Bytes(), budget);
    history.Undo();
    EXPECT_EQ(history.UndoCaption(), "Undo Reduce");
    EXPECT_EQ(history.RedoCaption(), "Redo Delete rule");
    while (history.CanUndo()) {
        history.Undo();
    }
    EXPECT_EQ(history.UndoCaption(), "Undo (older steps let go for memory)");
    // The saved state went with the oldest steps.
    EXPECT_TRUE(document.table.Modified());
}

TEST(History, AFailedEditIsNotRecorded) {
    TableDocument document;
    DocumentHistory history(document.table, document.frmConditions, document.frmActions);
    document.BuildDiscount();
    // The edit throws before it changes anything. The history must pass the error on and keep no
    // step for it.
    EXPECT_THROW(history.RecordWhole("Reduce", [] { throw Error("Out of memory"); }), Error);
    EXPECT_FALSE(history.CanUndo());
}

// The page records into a history, and reads Modified from it, only while it lives; a history
// made later for the same page takes its place, which the earlier one's end leaves alone.
TEST(History, ThePageRecordsIntoItsHistoryWhileItLives) {
    TableDocument document;
    TfrmDecisionTable& table = document.table;
    document.BuildDiscount();
    table.sgrActions.SetCurrent(2, 0);
    {
        auto first =
            std::make_unique<DocumentHistory>(table, document.frmConditions, document.frmActions);
        DocumentHistory second(table, document.frmConditions, document.frmActions);
        first.reset();
        table.sgrActionsKeyPress('X');
        EXPECT_TRUE(second.CanUndo());
        EXPECT_TRUE(table.Modified());
        second.Undo();
        EXPECT_FALSE(table.Modified());
    }
    table.sgrActionsKeyPress('X');
    EXPECT_TRUE(table.Modified()); // the page's own now
    table.MarkSaved();
    table.Deleterule1Click();
    EXPECT_TRUE(table.Modified());
    EXPECT_EQ(table.sgrConditions.ColCount(), 3);
}

TEST(GridSnapshot, PacksAMatrixOfThreeSymbolsInTwoBitsACell) {
    TableDocument document;
    std::string conditions;
    for (int c = 0; c < 12; ++c) {
        conditions += "C\r\n";
    }
    document.Build(conditions, "a");
    // Built cells hold Y or N, so the dash brings in the third symbol, which one bit a cell could
    // no longer tell apart.
    document.table.sgrConditions.SetCell(5, 3, "-");
    const StringGrid& grid = document.table.sgrConditions;
    const GridSnapshot snapshot(grid);
    const std::size_t cells =
        static_cast<std::size_t>(grid.StoredCols()) * static_cast<std::size_t>(grid.StoredRows());
    // Two bits a cell means four cells a byte. Twelve conditions make 4096 rules, at least 49152
    // cells, so about 12288 bytes, with 256 allowed on top for the rest of the snapshot.
    EXPECT_LE(snapshot.Bytes(), cells / 4 + 256);

    StringGrid restored(3, 3);
    // Lies far outside the restored matrix, so it disappears only if restoring replaces the stored
    // values and does not just write over part of them.
    restored.SetCell(9000, 40, "stale");
    snapshot.RestoreInto(restored);
    // Reads one column and one row past the size as well, where both grids must also agree.
    for (int col = 0; col < grid.ColCount() + 1; ++col) {
        for (int row = 0; row < grid.RowCount() + 1; ++row) {
            ASSERT_EQ(restored.Cell(col, row), grid.Cell(col, row)) << col << "," << row;
        }
    }
    EXPECT_EQ(restored.Cell(9000, 40), "");
}

// Grids of 1 to 40 distinct one-byte values besides the empty cell (one, two, four and eight bits a
// cell), with cell counts that end inside a packed word, a long text and values outside the size,
// restored into grids of every shape the restore meets: empty, the same stored shape (written over
// in place), holding long texts of its own, and storing more rows than the snapshot.
TEST(GridSnapshot, RestoresEveryValueWhateverTheGridItIsRestoredInto) {
    struct Case {
        int distinct;
        int cols;
        int rows;
        int emptyFirst = 0; // cells left empty at the start
    };
    const Case cases[] = {{1, 7, 3},   {2, 33, 5},   {3, 1000, 20}, {4, 65, 1},
                          {5, 129, 7}, {17, 300, 9}, {40, 77, 13},  {2, 90, 4, 256}};
    std::mt19937 random(27);
    for (const Case& c : cases) {
        StringGrid grid(c.cols - 2, c.rows - 1);
        grid.StoreArea(c.cols, c.rows);
        for (int col = 0; col < c.cols; ++col) {
            for (int row = 0; row < c.rows; ++row) {
                const auto value =
                    col * c.rows + row < c.emptyFirst
                        ? 0
                        : 1 + static_cast<int>(random() % static_cast<unsigned>(c.distinct));
                grid.SetCell(col, row,
                             value == 0 ? "" : std::string(1, static_cast<char>('"' + value)));
            }
        }
        if (c.distinct > 2) {
            grid.SetCell(c.cols / 2, c.rows / 2, "long");
        }
        grid.SetCurrent(c.cols / 3, c.rows / 2);
        grid.SetLeftCol(c.cols / 4);
        const GridSnapshot snapshot(grid);

        StringGrid empty;
        StringGrid sameShape(c.cols, c.rows);
        sameShape.StoreArea(c.cols, c.rows);
        sameShape.SetCell(0, 0, "x");
        StringGrid withLongTexts = sameShape;
        withLongTexts.SetCell(1, 0, "longer");
        StringGrid moreRows(2, c.rows + 6);
        moreRows.SetCell(1, c.rows + 5, "y");
        moreRows.SetRowCount(1);
        for (StringGrid* target : {&empty, &sameShape, &withLongTexts, &moreRows}) {
            snapshot.RestoreInto(*target);
            const std::string what = std::to_string(c.distinct) + " values, " +
                                     std::to_string(c.cols) + "x" + std::to_string(c.rows);
            testing_support::ExpectSameGrid(*target, grid, what, 3, 7);
            EXPECT_EQ(target->Row(), grid.Row()) << what;
        }
    }
}

} // namespace
} // namespace verilune
