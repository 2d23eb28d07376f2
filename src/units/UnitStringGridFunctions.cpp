#include "UnitStringGridFunctions.h"

namespace verilune {

void CopyGridColumn(StringGrid& grid, int from, int to) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        grid.SetCell(to, row, grid.Cell(from, row));
    }
}

void DeleteGridColumn(StringGrid& grid, int index) {
    // Texts longer than one character live beside the byte columns and move cell by cell; a
    // negative index fails on its first cell, as a cell-by-cell copy does.
    if (grid.HasLongTexts() || index < 0) {
        for (int col = index; col < grid.ColCount(); ++col) {
            CopyGridColumn(grid, col + 1, col);
        }
    } else {
        grid.ShiftColumnsLeft(index);
    }
    grid.SetColCount(grid.ColCount() - 1);
}

} // namespace verilune
