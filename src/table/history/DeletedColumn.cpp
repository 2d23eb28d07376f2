/*
 * Saves one grid column with the grid's column count and position, and on Restore reopens the gap
 * by shifting the later columns right before writing the saved cells back.
 */
#include "DeletedColumn.h"

#include "units/UnitStringGridFunctions.h"

namespace verilune {

DeletedColumn::DeletedColumn(const StringGrid& grid, int index)
    : col_(grid.Col()), row_(grid.Row()), leftCol_(grid.LeftCol()), colCount_(grid.ColCount()) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        cells_.push_back(grid.Cell(index, row));
    }
}

void DeletedColumn::Restore(StringGrid& grid, int index) const {
    // A grid of one column keeps it when its column is deleted.
    grid.SetColCount(colCount_);
    if (grid.HasLongTexts()) {
        // Goes from the right so that no column is overwritten before it is copied: with 5 columns
        // and index 1, 3 goes to 4, 2 to 3, 1 to 2.
        for (int col = grid.ColCount() - 1; col > index; --col) {
            CopyGridColumn(grid, col - 1, col);
        }
    } else {
        grid.ShiftColumnsRight(index);
    }
    for (std::size_t row = 0; row < cells_.size(); ++row) {
        grid.SetCell(index, static_cast<int>(row), cells_[row]);
    }
    grid.SetCurrent(col_, row_);
    grid.SetLeftCol(leftCol_);
}

std::size_t DeletedColumn::Bytes() const {
    std::size_t bytes = sizeof *this;
    for (const std::string& cell : cells_) {
        bytes += sizeof cell + cell.size();
    }
    return bytes;
}

} // namespace verilune
