#include "TableFileReading.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "units/Error.h"
#include "units/ReadFile.h"
#include "units/StringList.h"
#include "units/UnitXMLFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune::table_file {

FileText ReadLinesText(const std::string& path) {
    FileText file{ReadWholeFile(path, StringList::MaxFileSize), false};
    std::string& text = file.text;
    // A table file as written holds nothing but CR LF line breaks, the last line included.
    const auto count = [&text](char c) { return std::count(text.begin(), text.end(), c); };
    bool asRead = text.find('\0') == std::string::npos && count('\r') == count('\n') &&
                  (text.empty() || text.back() == '\n');
    for (std::size_t cr = text.find('\r'); asRead && cr != std::string::npos;
         cr = text.find('\r', cr + 1)) {
        asRead = cr + 1 < text.size() && text[cr + 1] == '\n';
    }
    file.asRead = asRead;
    if (!asRead) {
        text = StringList(text).Text();
    }
    return file;
}

Block::Block(std::string_view text, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const auto length = static_cast<long long>(text.size());
    const auto nameLength = static_cast<long long>(name.size());
    const long long opening = Pos(open, text);
    // Without an opening tag the search starts at character N + 2 all the same; the text's
    // final LF is left out.
    const std::string_view rest =
        Copy(text, opening + nameLength + 2, length - opening - nameLength - 2);
    const long long closing = Pos(close, rest);
    text_ = closing == 0 ? std::string_view() : Copy(rest, 1, closing - 1);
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
        throw Error("The decision table is too large.");
    }
}

RowFiller::RowFiller(StringGrid& matrix, const RowsExtent& extent)
    : matrix_(matrix), extent_(extent) {
    if (!matrix.HasLongTexts() && extent.rows > 0) {
        matrix.StoreArea(static_cast<int>(extent.cols), static_cast<int>(extent.rows));
        bytes_ = matrix.ColumnBytes(0);
    }
}

void RowFiller::Fill(int row, std::string_view cells) {
    if (bytes_ == nullptr || static_cast<std::uint64_t>(row) >= extent_.rows ||
        cells.size() > extent_.cols) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            matrix_.SetCell(static_cast<int>(k), row, cells.substr(k, 1));
        }
        return;
    }
    const auto stride = static_cast<std::size_t>(matrix_.StoredRows());
    char* cell = bytes_ + row;
    for (const char c : cells) {
        *cell = c;
        cell += stride;
    }
}

GridRows::GridRows(const Block& table, std::string_view block, std::string_view item)
    : block_(table.Text(), block), item_(item) {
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

void GridRows::FillFromFile(StringGrid& matrix, const std::string& path, const Place& place) const {
    // The block's lines end in CR LF; they are read a piece at a time, so that only one line is
    // held at once. Should the file have changed since it was read, its cells go in all the same,
    // cell by cell where they no longer fit the area stored for them.
    std::ifstream file(path, std::ios::binary);
    if (!file.seekg(static_cast<std::streamoff>(place.begin))) {
        throw Error("Cannot open file " + path);
    }
    RowFiller filler(matrix, extent_);
    int row = 0;
    std::string line;
    std::vector<char> piece(std::size_t{1} << 16);
    for (std::uint64_t left = place.length; left > 0 && file;) {
        file.read(piece.data(),
                  static_cast<std::streamsize>(std::min<std::uint64_t>(piece.size(), left)));
        const auto got = static_cast<std::size_t>(file.gcount());
        left -= std::min<std::uint64_t>(left, got);
        for (std::size_t at = 0; at < got;) {
            const auto* end =
                static_cast<const char*>(std::memchr(piece.data() + at, '\n', got - at));
            const std::size_t stop =
                end == nullptr ? got : static_cast<std::size_t>(end - piece.data());
            line.append(piece.data() + at, stop - at);
            at = stop;
            if (end != nullptr) {
                ++at;
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                if (!line.empty()) {
                    filler.Fill(row++, Block::ValueOf(line, item_));
                }
                line.clear();
            }
        }
    }
}

} // namespace verilune::table_file
