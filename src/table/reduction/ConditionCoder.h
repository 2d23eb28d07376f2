#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// Packs a condition column into 64 bits for the reduction. Each row inside the row count numbers
// the one-byte texts it can hold during a pass: those in its cells, the "-" that a merge writes
// and, where a cell is empty, the " " that an empty cell becomes when it moves. A column's code
// is its cells' numbers side by side, so two columns are equal exactly when their codes are, and
// differ in row r alone exactly when their codes differ in row r's bits alone.
class ConditionCoder {
public:
    // Reads the stored bytes of the first `cols` columns of a grid without longer texts. Empty
    // when the rows' numbers do not fit 64 bits together.
    static std::optional<ConditionCoder> For(const StringGrid& conditions, int cols);

    int Rows() const { return static_cast<int>(rows_.size()); }
    std::uint64_t Code(const char* column) const {
        std::uint64_t code = 0;
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            code |= rows_[row].symbol[static_cast<unsigned char>(column[row])];
        }
        return code;
    }
    // The number of a byte in a row, shifted into the row's place in a code.
    std::uint64_t Symbol(int row, char byte) const {
        return rows_[static_cast<std::size_t>(row)].symbol[static_cast<unsigned char>(byte)];
    }
    std::uint64_t RowMask(int row) const { return rows_[static_cast<std::size_t>(row)].mask; }
    // The one row in which two codes differ: -1 when they are equal, Rows() when they differ in
    // more than one row.
    int DifferingRow(std::uint64_t one, std::uint64_t other) const {
        const std::uint64_t differing = one ^ other;
        if (differing == 0) {
            return -1;
        }
        const int row = rowOfBit_[static_cast<std::size_t>(__builtin_ctzll(differing))];
        return (differing & ~RowMask(row)) == 0 ? row : Rows();
    }
    // How many texts a row can hold.
    std::size_t RowSymbols(int row) const { return rows_[static_cast<std::size_t>(row)].count; }

private:
    struct Row {
        std::array<std::uint64_t, 256> symbol{};
        std::uint64_t mask = 0;
        std::size_t count = 0;
    };
    std::vector<Row> rows_;
    std::array<int, 64> rowOfBit_{};
};

} // namespace verilune
