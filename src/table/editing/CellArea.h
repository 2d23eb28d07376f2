#pragma once

#include <algorithm>

namespace verilune {

// A rectangle of matrix cells, its corners included: columns left .. right (rules) and rows
// top .. bottom.
struct CellArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Cols() const { return right - left + 1; }
    int Rows() const { return bottom - top + 1; }
    bool IsOneCell() const { return left == right && top == bottom; }
    // The part that lies inside a matrix of the given size.
    CellArea Inside(int colCount, int rowCount) const {
        return {std::max(left, 0), std::max(top, 0), std::min(right, colCount - 1),
                std::min(bottom, rowCount - 1)};
    }
};

} // namespace verilune
