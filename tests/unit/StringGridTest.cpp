/*
 * Tests a text grid whose storage is separate from its visible size. Shrinking moves only the
 * bounds: cells outside them keep their text, can be read or written by index and show again when
 * the grid grows. Each test builds its own grid, so the order of tests does not matter. The last
 * test covers the upper limit of 2^28 cells and checks that a refused call leaves sizes and cells
 * as they were.
 */
#include "units/StringGrid.h"

#include <gtest/gtest.h>

#include "units/Error.h"

namespace verilune {
namespace {

TEST(StringGrid, CountsNeverGoBelowOne) {
    StringGrid grid(0, -3);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    grid.SetSize(4, 2);
    grid.SetColCount(0);
    grid.SetRowCount(-1);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST(StringGrid, ValuesOutliveTheSize) {
    StringGrid grid(8, 2);
    for (int col = 0; col < 8; ++col) {
        grid.SetCell(col, 1, std::string(1, static_cast<char>('a' + col)));
    }
    // Cell (6, 1) is now outside in both directions: column 6 of 4 and row 1 of 1.
    grid.SetColCount(4);
    grid.SetRowCount(1);
    EXPECT_EQ(grid.Cell(6, 1), "g") << "hidden cells can still be read by index";
    grid.SetSize(8, 2);
    for (int col = 0; col < 8; ++col) {
        EXPECT_EQ(grid.Cell(col, 1), std::string(1, static_cast<char>('a' + col)));
    }
}

TEST(StringGrid, CellsOutsideTheSizeCanBeWrittenAndShowWhenTheGridGrows) {
    StringGrid grid(1, 1);
    grid.SetCell(3, 2, "X");
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.Cell(3, 2), "X");
    EXPECT_EQ(grid.Cell(2, 2), "");
    // Rows beyond the stored area force the columns to be laid out again.
    grid.SetCell(0, 40, "Y");
    EXPECT_EQ(grid.Cell(3, 2), "X");
    EXPECT_EQ(grid.Cell(0, 40), "Y");
}

TEST(StringGrid, HoldsAnyTextNotJustOneCharacter) {
    StringGrid grid(2, 2);
    // The one-NUL string must come back with length 1, distinct from the empty string before it.
    const std::string values[] = {"", " ", "X", "xX", std::string(1, '\0'), "\xE9", "long text"};
    for (const std::string& value : values) {
        grid.SetCell(1, 1, value);
        EXPECT_EQ(grid.Cell(1, 1), value);
    }
    grid.SetCell(1, 1, "xX");
    grid.SetCell(1, 1, "-");
    EXPECT_EQ(grid.Cell(1, 1), "-") << "a short text replaces a long one";
    EXPECT_EQ(grid.CellByte(1, 1), '-');
}

TEST(StringGrid, CurrentCellAndLeftColStayInsideTheSize) {
    StringGrid grid(8, 4);
    grid.SetCurrent(7, 3);
    grid.SetLeftCol(6);
    // The last valid indexes of a 5 by 2 grid are 4 and 1, so position (7, 3) and left column 6
    // are pulled back to them.
    grid.SetSize(5, 2);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.LeftCol(), 4);
    grid.SetCurrent(20, -1);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Row(), 0);
}

TEST(StringGrid, EraseValuesClearsInsideAndOutsideTheSize) {
    StringGrid grid(2, 2);
    grid.SetCell(0, 0, "X");
    grid.SetCell(9, 9, "xX");
    grid.EraseValues();
    EXPECT_EQ(grid.Cell(0, 0), "");
    EXPECT_EQ(grid.Cell(9, 9), "");
    EXPECT_EQ(grid.ColCount(), 2);
}

TEST(StringGrid, NegativeIndexesAreListErrors) {
    StringGrid grid(2, 2);
    EXPECT_THROW(grid.SetCell(-1, 0, "X"), Error);
    EXPECT_THROW((void)grid.Cell(0, -1), Error);
}

TEST(StringGrid, RefusesToGrowPastItsBudgetAndChangesNothing) {
    StringGrid grid(4, 4);
    grid.SetCell(1, 1, "X");
    // True only for an Error with exactly this text; a call that succeeds gives false.
    const auto refused = [](const auto& operation) {
        try {
            operation();
        } catch (const Error& error) {
            return std::string(error.what()) == "The decision table is too large.";
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { grid.SetSize(1 << 20, 1 << 10); }));
    EXPECT_TRUE(refused([&] { grid.SetCell(1 << 30, 0, "X"); }));
    // Row index 2^26 + 1 needs 2^26 + 2 rows; times four columns that is 2^28 + 8 cells, just over
    // the limit.
    EXPECT_TRUE(refused([&] { grid.SetCell(0, (1 << 28) / 4 + 1, "X"); }));
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(1, 1), "X");
    // Exactly the budget is allowed.
    grid.SetSize(1 << 20, 1 << 8);
    EXPECT_EQ(grid.ColCount(), 1 << 20);
}

} // namespace
} // namespace verilune
