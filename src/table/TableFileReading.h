#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/ReadFile.h"
#include "units/StringGrid.h"
#include "units/TextList.h"

// The pieces of the table file reader: the blocks of the file's text found by FindTagBlock and
// the values by FindTagValue, without copying the text, and the grid rows written straight
// into the matrices.
namespace verilune::table_file {

// The largest table file Verilune writes and reads: the largest matrices the cell budget allows
// at 2^20 rules (20 condition rows and the action rows the rest of the budget leaves, a byte a
// cell, each row within its tags), and room beside them for the descriptions, variables and
// statements. A save that would pass it is refused, so that every file written opens again.
constexpr std::uint64_t FullWidth = std::uint64_t{1} << 20;
constexpr std::uint64_t MaxRowLines = 20 + StringGrid::MaxCells / FullWidth;
constexpr std::uint64_t RowTagBytes = 29; // "<DecisionRow>" and "</DecisionRow>\r\n"
constexpr std::uint64_t RoomForTexts = std::uint64_t{16} << 20;
constexpr std::uint64_t MaxFileSize = MaxRowLines * (FullWidth + RowTagBytes) + RoomForTexts;

// The table file's text as read once through an open file: each line followed by CR LF, cut at
// a NUL. When the text is the file's bytes as they are, parts of it can be read again later from
// the same opening, so that the whole text need not be held meanwhile.
class TableFileText {
public:
    explicit TableFileText(const ReadableFile& file);
    TableFileText(const TableFileText&) = delete;
    TableFileText& operator=(const TableFileText&) = delete;

    const std::string& Text() const { return text_; }
    const ReadableFile& File() const { return file_; }
    // True when the text is the file's bytes as they are.
    bool CanReadAgain() const { return asRead_; }
    void LetGo() { std::string().swap(text_); }

private:
    const ReadableFile& file_;
    std::string text_;
    bool asRead_ = false;
};

// What a load replaces: the four lists and the two matrices, read in full before any of it
// replaces the document's.
struct TableFileContent {
    TextList conditions;
    TextList variables;
    TextList actions;
    TextList statements;
    StringGrid conditionMatrix;
    StringGrid actionMatrix;
    // The text ends in the closing tag, as every file written whole does: a file that stops
    // short of it may be one that a writer has not finished yet.
    bool endsWhole = true;
};

bool EndsWithTheClosingTag(std::string_view text);

// True when the text holds at least one of the table file's tags, opening or closing.
bool HoldsATableTag(std::string_view text);

// A hash of bytes that does not depend on how they are cut into pieces: what was read a second
// time is compared with what was seen the first time without holding both.
class ContentHash {
public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const;

private:
    // Word k goes to lane k mod 4: four chains of multiplications side by side.
    static void Mix(std::uint64_t& lane, std::uint64_t word);
    void AddByte(char c);
    std::uint64_t& LaneOf(std::uint64_t wordIndex) { return lanes_[wordIndex % lanes_.size()]; }

    std::array<std::uint64_t, 4> lanes_{0x6A09E667F3BCC908u, 0xBB67AE8584CAA73Bu,
                                        0x3C6EF372FE94F82Bu, 0xA54FF53A5F1D36F1u};
    std::uint64_t length_ = 0;
    std::uint64_t pending_ = 0; // the bytes of an unfinished word, the first in the lowest byte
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
    // A view into the line.
    static std::string_view ValueOf(std::string_view line, std::string_view item);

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
// the extent stores, cell by cell outside it or where longer texts may have to give way. A cell
// written on its own may move the grid's bytes; the filler then finds them again.
class RowFiller {
public:
    RowFiller(StringGrid& matrix, const RowsExtent& extent);
    void Fill(int row, std::string_view cells);

private:
    StringGrid& matrix_;
    RowsExtent extent_;
    bool direct_ = false;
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
    // From the place in the file that the text was read from: FileChangedWhileRead when the
    // bytes read there now are not those the text held.
    void FillFromFile(StringGrid& matrix, const ReadableFile& file, const Place& place) const;

private:
    Block block_;
    std::uint64_t hash_ = 0;
    std::string_view item_;
    RowsExtent extent_;
    std::uint64_t count_ = 0;
    std::array<std::uint64_t, 64> longestCounted_{};
};

} // namespace verilune::table_file
