#include "TableFileReading.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "units/Error.h"
#include "units/StringList.h"
#include "units/UnitXMLFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune::table_file {

TableFileText::TableFileText(const ReadableFile& file)
    : file_(file), text_(file.ReadAll(MaxFileSize)) {
    // A table file as written holds nothing but CR LF line breaks, the last line included, and
    // no NUL. Told in one pass: most of a large file is row text, whose blocks hold none of these
    // bytes, which a test the compiler makes side by side tells.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t size = text_.size();
    std::size_t crs = 0;
    std::size_t lfs = 0;
    std::size_t crlfs = 0;
    bool nul = false;
    const auto count = [&](std::size_t at) {
        const unsigned char byte = bytes[at];
        nul = nul || byte == 0;
        crs += byte == '\r' ? 1 : 0;
        lfs += byte == '\n' ? 1 : 0;
        crlfs += byte == '\r' && at + 1 < size && bytes[at + 1] == '\n' ? 1 : 0;
    };
    constexpr std::size_t Block = 64;
    std::size_t at = 0;
    for (; at + Block <= size; at += Block) {
        unsigned special = 0;
        for (std::size_t k = 0; k < Block; ++k) {
            const unsigned char byte = bytes[at + k];
            special |= static_cast<unsigned>((byte == 0) | (byte == '\r') | (byte == '\n'));
        }
        for (std::size_t k = 0; special != 0 && k < Block; ++k) {
            count(at + k);
        }
    }
    for (; at < size; ++at) {
        count(at);
    }
    asRead_ = !nul && crs == lfs && crlfs == crs && (size == 0 || text_.back() == '\n');
    if (!asRead_) {
        text_ = StringList(text_).Text();
    }
}

bool HoldsATableTag(std::string_view text) {
    static constexpr std::string_view names[] = {
        "DecisionTable", "ConditionList", "ConditionItem",    "ConditionVars",   "ConditionVar",
        "ActionList",    "ActionItem",    "ActionStatements", "ActionStatement", "DecisionGrid",
        "DecisionRow",   "ActionGrid",    "ActionRow"};
    for (std::size_t open = text.find('<'); open != std::string_view::npos;
         open = text.find('<', open + 1)) {
        std::string_view rest = text.substr(open + 1);
        if (!rest.empty() && rest.front() == '/') {
            rest.remove_prefix(1);
        }
        for (const std::string_view name : names) {
            // The size test keeps the index of the next character in range. That character must be
            // ">", so "<ConditionVars>" does not match as ConditionVar, and a tag with a space or
            // an attribute does not match at all.
            if (rest.size() > name.size() && rest.compare(0, name.size(), name) == 0 &&
                rest[name.size()] == '>') {
                return true;
            }
        }
    }
    return false;
}

bool EndsWithTheClosingTag(std::string_view text) {
    constexpr std::string_view closing = "</DecisionTable>\r\n";
    return text.size() >= closing.size() && text.substr(text.size() - closing.size()) == closing;
}

void ContentHash::Mix(std::uint64_t& lane, std::uint64_t word) {
    lane = (lane ^ word) * 0x9E3779B97F4A7C15u;
    lane ^= lane >> 29;
}

namespace {

// Eight bytes as a word, the first in the lowest place.
std::uint64_t WordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

} // namespace

void ContentHash::Add(std::string_view bytes) {
    // Byte by byte up to a word's boundary, word by word up to the first lane's, four words at a
    // time, then the rest: the lanes see the same words however the bytes are cut.
    std::size_t at = 0;
    for (; at < bytes.size() && length_ % 8 != 0; ++at) {
        AddByte(bytes[at]);
    }
    const auto wholeWord = [&] {
        Mix(LaneOf(length_ / 8), WordAt(bytes.data() + at));
        length_ += 8;
        at += 8;
    };
    while (at + 8 <= bytes.size() && length_ / 8 % lanes_.size() != 0) {
        wholeWord();
    }
    auto [first, second, third, fourth] = lanes_;
    const std::size_t start = at;
    for (; at + 32 <= bytes.size(); at += 32) {
        Mix(first, WordAt(bytes.data() + at));
        Mix(second, WordAt(bytes.data() + at + 8));
        Mix(third, WordAt(bytes.data() + at + 16));
        Mix(fourth, WordAt(bytes.data() + at + 24));
    }
    lanes_ = {first, second, third, fourth};
    length_ += at - start;
    while (at + 8 <= bytes.size()) {
        wholeWord();
    }
    for (; at < bytes.size(); ++at) {
        AddByte(bytes[at]);
    }
}

void ContentHash::AddByte(char c) {
    const unsigned shift = 8 * static_cast<unsigned>(length_ % 8);
    pending_ |= std::uint64_t{static_cast<unsigned char>(c)} << shift;
    if (++length_ % 8 == 0) {
        Mix(LaneOf(length_ / 8 - 1), pending_);
        pending_ = 0;
    }
}

std::uint64_t ContentHash::Value() const {
    std::uint64_t value = lanes_[0];
    for (std::size_t lane = 1; lane < lanes_.size(); ++lane) {
        Mix(value, lanes_[lane]);
    }
    Mix(value, pending_);
    Mix(value, length_);
    return value;
}

Block::Block(std::string_view text, std::string_view name) {
    text_ = FindTagBlock(text, name);
    const bool asListed = text_.empty() || (text_.front() != '\n' && text_.size() >= 2 &&
                                            text_.substr(text_.size() - 2) == "\r\n");
    if (!asListed) {
        made_ = StringList(text_).Text();
        // The view now points into this object's own string, which is why a Block must not be
        // copied.
        text_ = made_;
    }
}

std::string_view Block::ValueOf(std::string_view line, std::string_view item) {
    return FindTagValue(line, item);
}

TextList ListOf(const Block& table, std::string_view block, std::string_view item) {
    TextList list;
    Block(table.Text(), block).ForEachValue(item, [&list](std::string_view value) {
        list.Append(value);
    });
    return list;
}

void CheckExtentFits(std::uint64_t colCount, std::uint64_t rowCount, const RowsExtent& extent) {
    // The declared count and the rows actually found may differ, so the larger one counts; an
    // empty table is measured as one cell.
    const std::uint64_t cols = std::max({colCount, extent.cols, std::uint64_t{1}});
    const std::uint64_t rowsNeeded = std::max({rowCount, extent.rows, std::uint64_t{1}});
    // Each factor is checked alone first, so that the product cannot overflow.
    if (cols > StringGrid::MaxCells || rowsNeeded > StringGrid::MaxCells ||
        cols * rowsNeeded > StringGrid::MaxCells) {
        ThrowTableTooLarge();
    }
}

RowFiller::RowFiller(StringGrid& matrix, const RowsExtent& extent)
    : matrix_(matrix), extent_(extent) {
    // Rows "YN", "", "Y-N", "" give an extent of 3 columns and 3 rows. The last row lies outside
    // it but has no character to write.
    if (!matrix.HasLongTexts() && extent.rows > 0) {
        matrix.StoreArea(static_cast<int>(extent.cols), static_cast<int>(extent.rows));
        direct_ = true;
    }
}

void RowFiller::Fill(int row, std::string_view cells) {
    if (!direct_ || static_cast<std::uint64_t>(row) >= extent_.rows ||
        cells.size() > extent_.cols) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            matrix_.SetCell(static_cast<int>(k), row, cells.substr(k, 1));
        }
        // Once the grid holds longer texts, direct writing stays off for the rest of this filler's
        // life.
        direct_ = direct_ && !matrix_.HasLongTexts();
        return;
    }
    // Asked anew for every row: a cell written on its own above may have moved the bytes.
    const auto stride = static_cast<std::size_t>(matrix_.StoredRows());
    // The bytes lie column by column, so the next cell of a row is one stride further: with a
    // stride of 4, row 2 is written at 2, 6 and 10.
    char* cell = matrix_.ColumnBytes(0) + row;
    for (const char c : cells) {
        *cell = c;
        cell += stride;
    }
}

GridRows::GridRows(const Block& table, std::string_view block, std::string_view item)
    : block_(table.Text(), block), item_(item) {
    ContentHash hash;
    hash.Add(block_.Text());
    hash_ = hash.Value();
    block_.ForEachValue(item_, [this](std::string_view value) {
        extent_.Add(count_, value.size());
        if (count_ < longestCounted_.size()) {
            longestCounted_[count_] = value.size();
        }
        ++count_;
    });
}

std::uint64_t GridRows::Longest(int count) const {
    std::uint64_t longest = 0;
    for (std::size_t r = 0; r < std::min<std::size_t>(static_cast<std::size_t>(count), 64); ++r) {
        longest = std::max<std::uint64_t>(longest, longestCounted_[r]);
    }
    return longest;
}

std::optional<GridRows::Place> GridRows::PlaceIn(std::string_view text) const {
    // The block may also lie in a text that an enclosing block made anew.
    const std::string_view rows = block_.Text();
    // The two views may belong to different strings, and only std::less_equal orders such pointers
    // reliably.
    const std::less_equal<const char*> notAfter;
    if (rows.empty() || !notAfter(text.data(), rows.data()) ||
        !notAfter(rows.data() + rows.size(), text.data() + text.size())) {
        return std::nullopt;
    }
    return Place{static_cast<std::uint64_t>(rows.data() - text.data()), rows.size()};
}

void GridRows::FillInto(StringGrid& matrix) const {
    RowFiller filler(matrix, extent_);
    int row = 0;
    block_.ForEachValue(item_, [&](std::string_view value) { filler.Fill(row++, value); });
}

void GridRows::FillFromFile(StringGrid& matrix, const ReadableFile& file,
                            const Place& place) const {
    // The block's lines end in CR LF; only one of them is held at once. Should the file have
    // changed since it was read, its cells go in cell by cell where they no longer fit the area
    // stored for them, and the matrix is thrown away once the bytes are seen to differ.
    RowFiller filler(matrix, extent_);
    int row = 0;
    std::string line;
    const auto endLine = [&] {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            const std::string_view value = Block::ValueOf(line, item_);
            if (!value.empty() &&
                (value.size() > extent_.cols || static_cast<std::uint64_t>(row) >= extent_.rows)) {
                throw FileChangedWhileRead();
            }
            filler.Fill(row++, value);
        }
        line.clear();
    };
    ContentHash hash;
    file.ReadRange(place.begin, place.length, [&](std::string_view piece) {
        hash.Add(piece);
        for (std::size_t end = piece.find('\n'); end != std::string_view::npos;
             end = piece.find('\n')) {
            line.append(piece.substr(0, end));
            endLine();
            piece.remove_prefix(end + 1);
        }
        line.append(piece);
    });
    endLine();
    if (hash.Value() != hash_) {
        throw FileChangedWhileRead();
    }
}

} // namespace verilune::table_file
