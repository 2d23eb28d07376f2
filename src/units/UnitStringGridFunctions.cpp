#include "UnitStringGridFunctions.h"

namespace verilune {

void CopyGridColumn(StringGrid& grid, int from, int to) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        grid.SetCell(to, row, grid.Cell(from, row));
    }
}

void DeleteGridColumn(StringGrid& grid, int index) {
    for (int col = index; col < grid.ColCount(); ++col) {
        CopyGridColumn(grid, col + 1, col);
    }
    grid.SetColCount(grid.ColCount() - 1);
}

} // namespace verilune
