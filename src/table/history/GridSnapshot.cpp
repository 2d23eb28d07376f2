#include "GridSnapshot.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// The byte values the cells hold. Undo and redo of a whole-table step pack tens of millions of
// cells, nearly all of a few values: a block whose bytes are all among the first four values
// met is passed over with a test the compiler does side by side.
std::array<bool, 256> ValuesIn(const unsigned char* bytes, std::size_t count) {
    std::array<bool, 256> seen{};
    std::array<unsigned char, 4> known{};
    std::size_t knownCount = 0;
    constexpr std::size_t Block = 64;
    std::size_t at = 0;
    for (; at + Block <= count; at += Block) {
        const unsigned char k0 = known[0];
        const unsigned char k1 = known[1];
        const unsigned char k2 = known[2];
        const unsigned char k3 = known[3];
        unsigned unknown = knownCount == 0 ? 1 : 0;
        for (std::size_t k = 0; k < Block; ++k) {
            const unsigned char byte = bytes[at + k];
            unknown +=
                static_cast<unsigned>((byte != k0) & (byte != k1) & (byte != k2) & (byte != k3));
        }
        if (unknown == 0) {
            continue;
        }
        for (std::size_t k = 0; k < Block; ++k) {
            const unsigned char byte = bytes[at + k];
            if (!seen[byte]) {
                seen[byte] = true;
                if (knownCount == 0) {
                    // The places not yet taken repeat the first value, so they match nothing new.
                    known.fill(byte);
                    knownCount = 1;
                } else if (knownCount < known.size()) {
                    known[knownCount++] = byte;
                }
            }
        }
    }
    for (; at < count; ++at) {
        seen[bytes[at]] = true;
    }
    return seen;
}

template <unsigned Bits>
void Pack(const unsigned char* bytes, std::size_t count, const std::array<std::uint8_t, 256>& code,
          std::uint64_t* packed) {
    constexpr std::size_t PerWord = 64 / Bits;
    std::size_t word = 0;
    for (; (word + 1) * PerWord <= count; ++word) {
        const unsigned char* cells = bytes + word * PerWord;
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < PerWord; ++k) {
            value |= std::uint64_t{code[cells[k]]} << (k * Bits);
        }
        packed[word] = value;
    }
    std::uint64_t last = 0;
    for (std::size_t k = 0; word * PerWord + k < count; ++k) {
        last |= std::uint64_t{code[bytes[word * PerWord + k]]} << (k * Bits);
    }
    if (word * PerWord < count) {
        packed[word] = last;
    }
}

// Each packed byte becomes 8 / Bits cells through a table of all 256 bytes.
template <unsigned Bits>
void Unpack(const std::uint64_t* packed, std::size_t count, const std::vector<char>& values,
            char* bytes) {
    constexpr std::size_t PerByte = 8 / Bits;
    constexpr unsigned Mask = (1U << Bits) - 1;
    std::array<std::array<char, PerByte>, 256> cellsOf{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (std::size_t k = 0; k < PerByte; ++k) {
            const unsigned code = byte >> (k * Bits) & Mask;
            cellsOf[byte][k] = code < values.size() ? values[code] : 0;
        }
    }
    const auto* source = reinterpret_cast<const unsigned char*>(packed);
    const std::size_t wholeBytes = count / PerByte;
    for (std::size_t at = 0; at < wholeBytes; ++at) {
        std::memcpy(bytes + at * PerByte, cellsOf[source[at]].data(), PerByte);
    }
    if (wholeBytes * PerByte < count) {
        std::memcpy(bytes + wholeBytes * PerByte, cellsOf[source[wholeBytes]].data(),
                    count - wholeBytes * PerByte);
    }
}

} // namespace

GridSnapshot::GridSnapshot(const StringGrid& grid)
    : colCount_(grid.ColCount()), rowCount_(grid.RowCount()), col_(grid.Col()), row_(grid.Row()),
      leftCol_(grid.LeftCol()), cols_(grid.StoredCols()), rows_(grid.StoredRows()) {
    // The stored area is one block, column after column.
    const std::size_t cells = Cells();
    const auto* bytes = reinterpret_cast<const unsigned char*>(grid.ColumnBytes(0));
    std::array<std::uint8_t, 256> codeOf{};
    if (cells > 0) {
        const std::array<bool, 256> seen = ValuesIn(bytes, cells);
        for (std::size_t byte = 0; byte < seen.size(); ++byte) {
            if (seen[byte]) {
                codeOf[byte] = static_cast<std::uint8_t>(values_.size());
                values_.push_back(static_cast<char>(byte));
            }
        }
    }
    bitsPerCell_ = BitsFor(values_.size());
    if (bitsPerCell_ > 0) {
        const unsigned perWord = 64 / bitsPerCell_;
        packed_.resize((cells + perWord - 1) / perWord);
        switch (bitsPerCell_) {
        case 1:
            Pack<1>(bytes, cells, codeOf, packed_.data());
            break;
        case 2:
            Pack<2>(bytes, cells, codeOf, packed_.data());
            break;
        case 4:
            Pack<4>(bytes, cells, codeOf, packed_.data());
            break;
        default:
            Pack<8>(bytes, cells, codeOf, packed_.data());
            break;
        }
    }
    grid.ForEachLongText([this](int col, int row, const std::string& text) {
        longTexts_.push_back({col, row, text});
    });
}

std::size_t GridSnapshot::Cells() const {
    return static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
}

void GridSnapshot::RestoreInto(StringGrid& grid) const {
    // A grid whose stored area has the snapshot's shape is written over where it stands (an
    // undo of Reduce finds the area as the pass left it); any other starts afresh.
    const bool inPlace =
        grid.StoredCols() == cols_ && grid.StoredRows() == rows_ && !grid.HasLongTexts();
    if (!inPlace) {
        grid.EraseValues();
    }
    grid.SetSize(colCount_, rowCount_);
    if (cols_ > 0 && rows_ > 0) {
        grid.StoreArea(cols_, rows_);
        if (grid.StoredRows() == rows_) {
            UnpackInto(grid.ColumnBytes(0));
        } else {
            // The grid stores more rows than the snapshot: its columns lie further apart.
            std::vector<char> cells(Cells());
            UnpackInto(cells.data());
            for (int c = 0; c < cols_; ++c) {
                std::memcpy(grid.ColumnBytes(c), cells.data() + static_cast<std::size_t>(c) * rows_,
                            rows_);
            }
        }
    }
    for (const LongText& longText : longTexts_) {
        grid.SetCell(longText.col, longText.row, longText.text);
    }
    grid.SetCurrent(col_, row_);
    grid.SetLeftCol(leftCol_);
}

void GridSnapshot::UnpackInto(char* bytes) const {
    switch (bitsPerCell_) {
    case 0:
        std::memset(bytes, values_.empty() ? 0 : values_[0], Cells());
        break;
    case 1:
        Unpack<1>(packed_.data(), Cells(), values_, bytes);
        break;
    case 2:
        Unpack<2>(packed_.data(), Cells(), values_, bytes);
        break;
    case 4:
        Unpack<4>(packed_.data(), Cells(), values_, bytes);
        break;
    default:
        Unpack<8>(packed_.data(), Cells(), values_, bytes);
        break;
    }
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
