/*
 * Packs a grid's stored cells into 64-bit words and unpacks them again. The constructor walks the
 * stored area twice, first to give each distinct byte a code in order of appearance, then to write
 * the codes column after column. RestoreInto must walk in that same order, since a cell's place in
 * the words follows from its running number alone. Longer texts travel beside the codes and go
 * back in after the bytes.
 */
#include "GridSnapshot.h"

#include <array>

namespace verilune {

namespace {

// No bits are needed for 0 or 1 distinct values, one for 2, two for 3 or 4; 5 values would need
// three and get 4, and 17 or more get 8, enough for all 256 byte values.
unsigned BitsFor(std::size_t distinct) {
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < distinct) {
        ++bits;
    }
    // Powers of two only, so that no code straddles two words.
    return bits <= 1 ? bits : bits <= 2 ? 2 : bits <= 4 ? 4 : 8;
}

} // namespace

GridSnapshot::GridSnapshot(const StringGrid& grid)
    : colCount_(grid.ColCount()), rowCount_(grid.RowCount()), col_(grid.Col()), row_(grid.Row()),
      leftCol_(grid.LeftCol()), cols_(grid.StoredCols()), rows_(grid.StoredRows()) {
    std::array<int, 256> codeOf{};
    codeOf.fill(-1);
    for (int c = 0; c < cols_; ++c) {
        const char* bytes = grid.ColumnBytes(c);
        for (int r = 0; r < rows_; ++r) {
            int& code = codeOf[static_cast<unsigned char>(bytes[r])];
            if (code < 0) {
                code = static_cast<int>(values_.size());
                values_.push_back(bytes[r]);
            }
        }
    }
    bitsPerCell_ = BitsFor(values_.size());
    const std::uint64_t cells =
        static_cast<std::uint64_t>(cols_) * static_cast<std::uint64_t>(rows_);
    if (bitsPerCell_ > 0) {
        const unsigned perWord = 64 / bitsPerCell_;
        // Rounds up so that a part-filled last word has its place: 70 cells at 2 bits make (70 +
        // 31) / 32 = 3 words. The zero fill matters because the codes are only ORed in.
        packed_.assign(static_cast<std::size_t>((cells + perWord - 1) / perWord), 0);
        std::size_t cell = 0;
        for (int c = 0; c < cols_; ++c) {
            const char* bytes = grid.ColumnBytes(c);
            for (int r = 0; r < rows_; ++r, ++cell) {
                const auto code =
                    static_cast<std::uint64_t>(codeOf[static_cast<unsigned char>(bytes[r])]);
                packed_[cell / perWord] |= code << (cell % perWord * bitsPerCell_);
            }
        }
    }
    grid.ForEachLongText([this](int col, int row, const std::string& text) {
        longTexts_.push_back({col, row, text});
    });
}

void GridSnapshot::RestoreInto(StringGrid& grid) const {
    grid.EraseValues();
    grid.SetSize(colCount_, rowCount_);
    if (cols_ > 0 && rows_ > 0) {
        grid.StoreArea(cols_, rows_);
        // With one distinct value nothing was packed: the 1 merely avoids dividing by zero, and
        // the loop below takes code 0 without touching packed_.
        const unsigned perWord = bitsPerCell_ > 0 ? 64 / bitsPerCell_ : 1;
        const std::uint64_t mask = (std::uint64_t{1} << bitsPerCell_) - 1;
        std::size_t cell = 0;
        for (int c = 0; c < cols_; ++c) {
            char* bytes = grid.ColumnBytes(c);
            for (int r = 0; r < rows_; ++r, ++cell) {
                const std::size_t code =
                    bitsPerCell_ == 0
                        ? 0
                        : static_cast<std::size_t>(
                              packed_[cell / perWord] >> (cell % perWord * bitsPerCell_) & mask);
                bytes[r] = values_[code];
            }
        }
    }
    for (const LongText& longText : longTexts_) {
        grid.SetCell(longText.col, longText.row, longText.text);
    }
    grid.SetCurrent(col_, row_);
    grid.SetLeftCol(leftCol_);
}

std::size_t GridSnapshot::Bytes() const {
    // Lengths count here, not the spare capacity that the vectors and strings may hold.
    std::size_t bytes = sizeof *this + values_.size() + packed_.size() * sizeof(std::uint64_t);
    for (const LongText& longText : longTexts_) {
        bytes += sizeof longText + longText.text.size();
    }
    return bytes;
}

} // namespace verilune
