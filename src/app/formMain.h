#pragma once

#include "units/StringGrid.h"

namespace verilune {

// True when no cell inside the matrix's size holds anything but blanks (codes 0 to 32); cells
// outside the size are not looked at.
bool IsMatrixBlank(const StringGrid& matrix);

} // namespace verilune
