#include "units/UnitStringGridFunctions.h"

#include <gtest/gtest.h>

namespace verilune {
namespace {

// One character per cell, row 0 first: {"ABCD", "abcd"} is a 4 by 2 grid.
StringGrid GridOf(const std::vector<std::string>& rows) {
    StringGrid grid(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            grid.SetCell(col, row, std::string(1, rows[static_cast<std::size_t>(row)][col]));
        }
    }
    return grid;
}

std::vector<std::string> RowsOf(const StringGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        std::string text;
        for (int col = 0; col < grid.ColCount(); ++col) {
            const std::string cell = grid.Cell(col, row);
            text += cell.empty() ? "." : cell;
        }
        rows.push_back(text);
    }
    return rows;
}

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
