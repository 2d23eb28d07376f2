#pragma once

#include "StringGrid.h"

namespace verilune {

// Every row of column from is copied into column to.
void CopyGridColumn(StringGrid& grid, int from, int to);

// Moves every column after index one place left and drops the last column; the last column is
// filled from the first column outside the size, whatever it keeps.
void DeleteGridColumn(StringGrid& grid, int index);

} // namespace verilune
