#pragma once

#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// Where one column of a recomposed matrix comes from: a column of a grid, or, without a grid,
// nothing but the fill.
struct ColumnPick {
    const StringGrid* grid = nullptr;
    int col = 0;
    char fill = '-'; // the cell of each row that comes from no row of the source
};

// A matrix made anew from picked columns, one per column of the result, and picked rows: row r
// of the result takes row rows[r] of each picked column, or the pick's fill where rows[r] is -1.
// The result holds exactly the cells inside its size; what the sources kept outside theirs stays
// behind. Its current cell and first visible column are those of the first source given, kept
// inside the new size.
StringGrid Recompose(const std::vector<ColumnPick>& columns, const std::vector<int>& rows,
                     const StringGrid& cursorFrom);

// The picks of columns [first, first + count) of grid, in order.
void PickColumns(std::vector<ColumnPick>& picks, const StringGrid& grid, int first, int count);

// Rows 0 .. count - 1, in order.
std::vector<int> AllRows(int count);

} // namespace verilune
