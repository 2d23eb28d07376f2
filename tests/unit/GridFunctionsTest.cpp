/*
 * Checks copying and deleting a column on small grids written as one string per row. The main
 * concern is the border of the grid's size: which hidden cells take part, and where the current
 * column ends up.
 */
#include "units/UnitStringGridFunctions.h"

#include <gtest/gtest.h>

#include "support/GridRows.h"

namespace verilune {
namespace {

using testing_support::GridOf;
using testing_support::RowsOf;

// Row 5 lies outside the two rows, so its text must stay out of column 1.
TEST(CopyGridColumn, CopiesTheRowsInsideTheSizeOnly) {
    StringGrid grid = GridOf({"AB", "ab"});
    grid.SetCell(0, 5, "hidden");
    CopyGridColumn(grid, 0, 1);
    EXPECT_EQ(RowsOf(grid), (std::vector<std::string>{"AA", "aa"}));
    EXPECT_EQ(grid.Cell(1, 5), "") << "rows outside the size do not move";
}

TEST(DeleteGridColumn, MovesTheLaterColumnsLeft) {
    struct Case {
        std::vector<std::string> before;
        int index;
        std::vector<std::string> after;
    };
    // Index 9 finds no later column to move, yet the count still drops by one, so "ABCD" loses its
    // D.
    const Case cases[] = {
        {{"ABCD", "abcd"}, 1, {"ACD", "acd"}},
        {{"ABCD", "abcd"}, 0, {"BCD", "bcd"}},
        {{"ABCD", "abcd"}, 3, {"ABC", "abc"}},
        {{"ABCD", "abcd"}, 9, {"ABC", "abc"}}, // past the end: only the last column goes
        {{"A", "a"}, 0, {".", "."}},           // never wider: an empty column stays
    };
    for (const Case& c : cases) {
        StringGrid grid = GridOf(c.before);
        DeleteGridColumn(grid, c.index);
        EXPECT_EQ(RowsOf(grid), c.after) << "deleting column " << c.index;
    }
}

TEST(DeleteGridColumn, TheLastColumnTakesWhatTheGridKeptOutsideItsSize) {
    StringGrid grid = GridOf({"ABCDE"});
    grid.SetColCount(3);
    DeleteGridColumn(grid, 0);
    EXPECT_EQ(RowsOf(grid), (std::vector<std::string>{"BC"}));
    EXPECT_EQ(grid.Cell(2, 0), "D") << "the hidden column 3 moved into column 2";
}

// Deleting column 1 leaves the position at 1, now on the former C. Deleting column 2, the last of
// three, leaves two columns, so the position falls back to 1.
TEST(DeleteGridColumn, TheCurrentColumnStaysUnlessItWasTheLast) {
    StringGrid grid = GridOf({"ABCD"});
    grid.SetCurrent(1, 0);
    DeleteGridColumn(grid, 1);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetCurrent(2, 0);
    DeleteGridColumn(grid, 2);
    EXPECT_EQ(grid.Col(), 1);
}

} // namespace
} // namespace verilune
