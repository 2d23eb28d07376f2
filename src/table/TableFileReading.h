#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/StringGrid.h"
#include "units/TextList.h"

// The pieces of the table file reader: the blocks of the file's text found as ExtractTagBlock and
// ExtractTagValue find them, without copying the text, and the grid rows written straight into
// the matrices.
namespace verilune::table_file {

// The table file, opened once. Its text is what its list of lines gives back: each line followed
// by CR LF, cut at a NUL. A regular file stays open, so that parts of it can be read again later
// from the same file without holding the whole text meanwhile; anything else (a pipe, a device) is
// read once and only once.
class TableFileText {
public:
    explicit TableFileText(const std::string& path);
    TableFileText(const TableFileText&) = delete;
    TableFileText& operator=(const TableFileText&) = delete;

    const std::string& Text() const { return text_; }
    // True when the text is the file's bytes as they are and the file can be read again.
    bool CanReadAgain() const { return asRead_ && reopened_.is_open(); }
    void LetGo() { std::string().swap(text_); }
    // Reads length bytes from begin again, a piece at a time, handing each piece to take.
    template <typename Take> void ReadAgain(std::uint64_t begin, std::uint64_t length, Take take);

private:
    std::string text_;
    bool asRead_ = false;
    std::ifstream reopened_;
};

// A block of a text whose lines all end in CR LF, given back as the text of its lines: a view
// into the text, or, in the rare block that starts inside a line break or ends inside a line,
// its lines' text made anew.
class Block {
public:
    Block(std::string_view text, std::string_view name);
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    std::string_view Text() const { return text_; }

    // Empty lines are skipped; every other line gives the text between its item tags, which may
    // be empty.
    template <typename Visit> void ForEachValue(std::string_view item, Visit visit) const {
        for (std::size_t begin = 0; begin < text_.size();) {
            const std::size_t end = text_.find("\r\n", begin);
            if (end > begin) {
                visit(ValueOf(text_.substr(begin, end - begin), item));
            }
            begin = end + 2;
        }
    }
    static std::string ValueOf(std::string_view line, std::string_view item);

private:
    std::string made_;
    std::string_view text_;
};

TextList ListOf(const Block& table, std::string_view block, std::string_view item);

// The stored area that rows fill: their longest length by the index after the last row that
// holds a character.
struct RowsExtent {
    std::uint64_t cols = 0;
    std::uint64_t rows = 0;

    void Add(std::uint64_t row, std::size_t length) {
        if (length > 0) {
            cols = std::max<std::uint64_t>(cols, length);
            rows = row + 1;
        }
    }
};

// "The decision table is too large." unless the rows and the size fit a grid's budget.
void CheckExtentFits(std::uint64_t colCount, std::uint64_t rowCount, const RowsExtent& extent);

// Writes character k of row r into cell (k, r): straight into the grid's bytes inside the area
// the extent stores, cell by cell outside it or where longer texts may have to give way.
class RowFiller {
public:
    RowFiller(StringGrid& matrix, const RowsExtent& extent);
    void Fill(int row, std::string_view cells);

private:
    StringGrid& matrix_;
    RowsExtent extent_;
    char* bytes_ = nullptr;
};

// The rows of a grid block: their extent, then their cells into a matrix, taken from the text
// or, once the text is let go, from the file again.
class GridRows {
public:
    GridRows(const Block& table, std::string_view block, std::string_view item);

    const RowsExtent& Extent() const { return extent_; }
    bool Empty() const { return block_.Text().empty(); }
    // The longest of the first count rows (count at most 64: a grid's row count).
    std::uint64_t Longest(int count) const;

    // Where the block lies in the text, when it is a part of it as read.
    struct Place {
        std::uint64_t begin = 0;
        std::uint64_t length = 0;
    };
    std::optional<Place> PlaceIn(std::string_view text) const;

    // From the text, which must still be there.
    void FillInto(StringGrid& matrix) const;
    // From the place in the file that the text was read from.
    void FillFromFile(StringGrid& matrix, TableFileText& file, const Place& place) const;

private:
    Block block_;
    std::string_view item_;
    RowsExtent extent_;
    std::uint64_t count_ = 0;
    std::array<std::uint64_t, 64> longestCounted_{};
};

template <typename Take>
void TableFileText::ReadAgain(std::uint64_t begin, std::uint64_t length, Take take) {
    reopened_.clear();
    reopened_.seekg(static_cast<std::streamoff>(begin));
    std::vector<char> piece(std::size_t{1} << 16);
    while (length > 0 && reopened_) {
        reopened_.read(piece.data(),
                       static_cast<std::streamsize>(std::min<std::uint64_t>(piece.size(), length)));
        const auto got = static_cast<std::size_t>(reopened_.gcount());
        if (got == 0) {
            break;
        }
        length -= std::min<std::uint64_t>(length, got);
        take(std::string_view(piece.data(), got));
    }
}

} // namespace verilune::table_file
