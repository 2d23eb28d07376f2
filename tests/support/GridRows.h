#pragma once

#include <string>
#include <vector>

#include "units/StringGrid.h"

namespace verilune::testing_support {

// A grid written as one string per row, one character per cell, "." for the empty cell:
// {"YYNN", "YNYN"} is the condition matrix of two conditions.
using Rows = std::vector<std::string>;

inline void SetRows(StringGrid& grid, const Rows& rows) {
    grid.SetSize(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const char cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            grid.SetCell(col, row, cell == '.' ? std::string() : std::string(1, cell));
        }
    }
}

inline StringGrid GridOf(const Rows& rows) {
    StringGrid grid;
    SetRows(grid, rows);
    return grid;
}

// Cells col 0 to cols - 1 of a row in the same notation, a longer text in brackets; rows and
// columns past the size are read as the grid keeps them.
inline std::string RowText(const StringGrid& grid, int row, int cols) {
    std::string text;
    for (int col = 0; col < cols; ++col) {
        const std::string cell = grid.Cell(col, row);
        text += cell.empty() ? "." : cell.size() == 1 ? cell : "[" + cell + "]";
    }
    return text;
}

// The cells inside the size.
inline Rows RowsOf(const StringGrid& grid) {
    Rows rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        rows.push_back(RowText(grid, row, grid.ColCount()));
    }
    return rows;
}

} // namespace verilune::testing_support
