#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// Everything a grid holds (its size, its current cell, its first visible column and every value,
// inside the size and outside it) packed into as few bits per cell as the grid's distinct
// one-byte values need: a matrix of Y, N and "-" costs two bits a cell, a twentieth of a copy.
class GridSnapshot {
public:
    explicit GridSnapshot(const StringGrid& grid);

    // The grid becomes what it was when the snapshot was taken.
    void RestoreInto(StringGrid& grid) const;
    std::size_t Bytes() const;

private:
    std::size_t Cells() const;
    // The stored area's cells, column after column, rows_ bytes each.
    void UnpackInto(char* bytes) const;

    struct LongText {
        int col;
        int row;
        std::string text;
    };

    int colCount_;
    int rowCount_;
    int col_;
    int row_;
    int leftCol_;
    int cols_ = 0; // the stored area that the packed codes cover
    int rows_ = 0;
    unsigned bitsPerCell_ = 0;
    std::vector<char> values_; // code -> byte
    std::vector<std::uint64_t> packed_;
    std::vector<LongText> longTexts_;
};

} // namespace verilune
