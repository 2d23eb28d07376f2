#pragma once

#include <string>

#include <gtest/gtest.h>

#include "units/StringGrid.h"

namespace verilune::testing_support {

// Two grids alike in size, current cell, first visible column and every cell up to the margins
// past the size, where cells outside the size are kept.
inline void ExpectSameGrid(const StringGrid& fast, const StringGrid& plain, const std::string& what,
                           int colMargin, int rowMargin) {
    ASSERT_EQ(fast.ColCount(), plain.ColCount()) << what;
    ASSERT_EQ(fast.RowCount(), plain.RowCount()) << what;
    EXPECT_EQ(fast.Col(), plain.Col()) << what;
    EXPECT_EQ(fast.LeftCol(), plain.LeftCol()) << what;
    for (int col = 0; col < fast.ColCount() + colMargin; ++col) {
        for (int row = 0; row < fast.RowCount() + rowMargin; ++row) {
            ASSERT_EQ(fast.Cell(col, row), plain.Cell(col, row))
                << what << ", cell (" << col << ", " << row << ")";
        }
    }
}

} // namespace verilune::testing_support
