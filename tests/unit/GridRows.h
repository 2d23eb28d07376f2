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

// The cells inside the size, in the same notation; a longer text shows as itself.
inline Rows RowsOf(const StringGrid& grid) {
    Rows rows;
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

} // namespace verilune::testing_support
