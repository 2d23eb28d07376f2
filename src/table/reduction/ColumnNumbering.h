#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// The bytes of a grid's columns in the rows inside its row count that the grid stores; the rows
// past the stored area are empty in every column alike, so they never tell two columns apart.
// A column outside the stored area reads as zeros, the bytes of empty cells.
class StoredColumns {
public:
    explicit StoredColumns(const StringGrid& grid);

    const char* operator[](int col) const {
        const char* bytes = grid_.ColumnBytes(col);
        return bytes != nullptr ? bytes : zeros_.data();
    }
    std::size_t Length() const { return length_; }

private:
    const StringGrid& grid_;
    std::size_t length_;
    std::vector<char> zeros_;
};

// Numbers the columns begin .. end - 1 of a grid densely from 0, in order of first appearance:
// two columns get the same number exactly when their cells in the rows inside the row count hold
// the same texts. Entry k is the number of column begin + k.
std::vector<std::uint32_t> NumberColumns(const StringGrid& grid, int begin, int end);
// The same, written to numbers[0 .. end - begin - 1].
void NumberColumns(const StringGrid& grid, int begin, int end, std::uint32_t* numbers);

} // namespace verilune
