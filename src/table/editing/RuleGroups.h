#pragma once

#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// The rules of a condition matrix grouped by their cells in every row but one: for each column,
// the first column of its group. Fast for the usual cells (a few distinct one-byte values, which
// pack into a number per column); any other matrix is grouped by its texts.
std::vector<int> FirstOfEqualColumns(const StringGrid& matrix, int rowCount, int skippedRow);

// True when the two columns hold the same texts in rows 0 .. rowCount - 1.
bool SameCells(const StringGrid& matrix, int first, int second, int rowCount);

} // namespace verilune
