#include "TableFileReading.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "units/Error.h"
#include "units/StringList.h"
#include "units/UnitXMLFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune::table_file {

TableFileText::TableFileText(const ReadableFile& file)
    : file_(file), text_(file.ReadAll(MaxFileSize)) {
    // A table file as written holds nothing but CR LF line breaks, the last line included.
    const auto count = [this](char c) { return std::count(text_.begin(), text_.end(), c); };
    asRead_ = text_.find('\0') == std::string::npos && count('\r') == count('\n') &&
              (text_.empty() || text_.back() == '\n');
    for (std::size_t cr = text_.find('\r'); asRead_ && cr != std::string::npos;
         cr = text_.find('\r', cr + 1)) {
        asRead_ = cr + 1 < text_.size() && text_[cr + 1] == '\n';
    }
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

void ContentHash::Mix(std::uint64_t word) {
    state_ = (state_ ^ word) * 0x9E3779B97F4A7C15u;
    state_ ^= state_ >> 29;
}

void ContentHash::Add(std::string_view bytes) {
    for (const char c : bytes) {
        const unsigned shift = 8 * static_cast<unsigned>(length_ % 8);
        pending_ |= std::uint64_t{static_cast<unsigned char>(c)} << shift;
        if (++length_ % 8 == 0) {
            Mix(pending_);
            pending_ = 0;
        }
    }
}

std::uint64_t ContentHash::Value() const {
    ContentHash last = *this;
    last.Mix(pending_);
    last.Mix(length_);
    return last.state_;
}

Block::Block(std::string_view text, std::string_view name) {
    text_ = FindTagBlock(text, name);
    const bool asListed = text_.empty() || (text_.front() != '\n' && text_.size() >= 2 &&
                                            text_.substr(text_.size() - 2) == "\r\n");
    if (!asListed) {
        made_ = StringList(text_).Text();
        text_ = made_;
    }
}

std::string Block::ValueOf(std::string_view line, std::string_view item) {
    return ExtractTagValue(line, item);
}

TextList ListOf(const Block& table, std::string_view block, std::string_view item) {
    TextList list;
    Block(table.Text(), block).ForEachValue(item, [&list](const std::string& value) {
        list.Append(value);
    });
    return list;
}

void CheckExtentFits(std::uint64_t colCount, std::uint64_t rowCount, const RowsExtent& extent) {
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
        direct_ = direct_ && !matrix_.HasLongTexts();
        return;
    }
    // Asked anew for every row: a cell written on its own above may have moved the bytes.
    const auto stride = static_cast<std::size_t>(matrix_.StoredRows());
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
    block_.ForEachValue(item_, [this](const std::string& value) {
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
    block_.ForEachValue(item_, [&](const std::string& value) { filler.Fill(row++, value); });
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
            const std::string value = Block::ValueOf(line, item_);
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
