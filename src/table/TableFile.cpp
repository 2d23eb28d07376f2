// The table file: a tagged text with one element per line, each matrix row one line of
// one-character cells.
#include "FormDecisionTable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "FormActions.h"
#include "FormConditions.h"
#include "units/AtomicFile.h"
#include "units/ReadFile.h"
#include "units/Error.h"
#include "units/StringList.h"
#include "units/UnitXMLFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

// Writes the file line by line straight to disk, so a table of a million rules costs one row
// line of memory rather than the whole file.
class TableFileWriter {
public:
    explicit TableFileWriter(const std::string& path) : file_(path) {}

    void OpenTag(std::string_view name) { Tagged("<", name, ">\r\n"); }
    void CloseTag(std::string_view name) { Tagged("</", name, ">\r\n"); }

    void List(std::string_view block, std::string_view item, const TextList& list) {
        OpenTag(block);
        for (const std::string& line : list.Lines()) {
            Element(item, line);
        }
        CloseTag(block);
    }

    void Grid(std::string_view block, std::string_view item, const StringGrid& grid) {
        OpenTag(block);
        std::string row;
        row.reserve(static_cast<std::size_t>(grid.ColCount()));
        for (int r = 0; r < grid.RowCount(); ++r) {
            row.clear();
            for (int c = 0; c < grid.ColCount(); ++c) {
                if (const char byte = grid.CellByte(c, r)) {
                    row.push_back(byte);
                } else {
                    row += grid.Cell(c, r);
                }
            }
            Element(item, row);
        }
        CloseTag(block);
    }

    void Commit() { file_.Commit(); }

private:
    void Tagged(std::string_view before, std::string_view name, std::string_view after) {
        file_.Write(before);
        file_.Write(name);
        file_.Write(after);
    }
    void Element(std::string_view name, std::string_view content) {
        Tagged("<", name, ">");
        file_.Write(content);
        CloseTag(name);
    }

    AtomicFile file_;
};

// The file's text as its list of lines gives it back (each line followed by CR LF, cut at a
// NUL): a table file as written is that already, and is then kept as read, in one copy.
std::string LinesTextOfFile(const std::string& path) {
    std::string text = ReadWholeFile(path, StringList::MaxFileSize);
    const auto count = [&text](char c) { return std::count(text.begin(), text.end(), c); };
    bool asListed = text.find('\0') == std::string::npos && count('\r') == count('\n') &&
                    (text.empty() || text.back() == '\n');
    for (std::size_t cr = text.find('\r'); asListed && cr != std::string::npos;
         cr = text.find('\r', cr + 1)) {
        asListed = cr + 1 < text.size() && text[cr + 1] == '\n';
    }
    if (asListed) {
        return text;
    }
    return StringList(text).Text();
}

// A block of a text whose lines all end in CR LF, found as ExtractTagBlock finds it, and given
// back as the text of its lines: a view into the text, or, in the rare block that starts inside
// a line break or ends inside a line, its lines' text made anew.
class Block {
public:
    Block(std::string_view text, std::string_view name) {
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
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    std::string_view Text() const { return text_; }

    // Empty lines are skipped; every other line gives the text between its item tags, which may
    // be empty.
    template <typename Visit> void ForEachValue(std::string_view item, Visit visit) const {
        for (std::size_t begin = 0; begin < text_.size();) {
            const std::size_t end = text_.find("\r\n", begin);
            if (end > begin) {
                visit(ExtractTagValue(text_.substr(begin, end - begin), item));
            }
            begin = end + 2;
        }
    }

private:
    std::string made_;
    std::string_view text_;
};

TextList ListOf(const Block& table, std::string_view block, std::string_view item) {
    TextList list;
    Block(table.Text(), block).ForEachValue(item, [&list](const std::string& value) {
        list.Append(value);
    });
    return list;
}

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

void CheckExtentFits(std::uint64_t colCount, std::uint64_t rowCount, const RowsExtent& extent) {
    const std::uint64_t cols = std::max({colCount, extent.cols, std::uint64_t{1}});
    const std::uint64_t rowsNeeded = std::max({rowCount, extent.rows, std::uint64_t{1}});
    // Each factor is checked alone first, so that the product cannot overflow.
    if (cols > StringGrid::MaxCells || rowsNeeded > StringGrid::MaxCells ||
        cols * rowsNeeded > StringGrid::MaxCells) {
        throw Error("The decision table is too large.");
    }
}

// Writes character k of row r into cell (k, r): straight into the grid's bytes, once the area
// the rows fill is stored, or cell by cell where longer texts may have to give way.
class RowFiller {
public:
    RowFiller(StringGrid& matrix, const RowsExtent& extent) : matrix_(matrix) {
        if (!matrix.HasLongTexts() && extent.rows > 0) {
            matrix.StoreArea(static_cast<int>(extent.cols), static_cast<int>(extent.rows));
            bytes_ = matrix.ColumnBytes(0);
        }
    }

    void Fill(int row, std::string_view cells) {
        if (bytes_ == nullptr) {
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

private:
    StringGrid& matrix_;
    char* bytes_ = nullptr;
};

// The rows of a grid block, read twice: once for their extent, then into the matrix.
class GridRows {
public:
    GridRows(const Block& table, std::string_view block, std::string_view item)
        : block_(table.Text(), block), item_(item) {
        block_.ForEachValue(item_, [this](const std::string& value) {
            extent_.Add(count_, value.size());
            if (count_ < longestCounted_.size()) {
                longestCounted_[count_] = value.size();
            }
            ++count_;
        });
    }

    const RowsExtent& Extent() const { return extent_; }
    // The longest of the first count rows (count at most 64: a grid's row count).
    std::uint64_t Longest(int count) const {
        std::uint64_t longest = 0;
        for (std::size_t r = 0; r < std::min<std::size_t>(static_cast<std::size_t>(count), 64);
             ++r) {
            longest = std::max<std::uint64_t>(longest, longestCounted_[r]);
        }
        return longest;
    }

    void FillInto(StringGrid& matrix) const {
        RowFiller filler(matrix, extent_);
        int row = 0;
        block_.ForEachValue(item_, [&](const std::string& value) { filler.Fill(row++, value); });
    }

private:
    Block block_;
    std::string_view item_;
    RowsExtent extent_;
    std::uint64_t count_ = 0;
    std::array<std::uint64_t, 64> longestCounted_{};
};

} // namespace

void TfrmDecisionTable::CheckConditionCount(int conditions) {
    if (conditions > MaxConditions) {
        throw Error("A decision table can have at most 20 conditions.");
    }
}

void TfrmDecisionTable::CheckRowsFit(std::uint64_t colCount, std::uint64_t rowCount,
                                     const StringList& rows) {
    RowsExtent extent;
    for (int r = 0; r < rows.Count(); ++r) {
        extent.Add(static_cast<std::uint64_t>(r), rows[r].size());
    }
    CheckExtentFits(colCount, rowCount, extent);
}

void TfrmDecisionTable::FillRows(StringGrid& matrix, const StringList& rows) {
    RowsExtent extent;
    for (int r = 0; r < rows.Count(); ++r) {
        extent.Add(static_cast<std::uint64_t>(r), rows[r].size());
    }
    RowFiller filler(matrix, extent);
    for (int r = 0; r < rows.Count(); ++r) {
        filler.Fill(r, rows[r]);
    }
}

void TfrmDecisionTable::SaveTable(const std::string& fileName) {
    TableFileWriter writer(fileName);
    writer.OpenTag("DecisionTable");
    writer.List("ConditionList", "ConditionItem", mmoConditions2);
    writer.List("ConditionVars", "ConditionVar", frmConditions_.mmoCondVars);
    writer.List("ActionList", "ActionItem", mmoActions2);
    writer.List("ActionStatements", "ActionStatement", frmActions_.mmoActionStatements);
    writer.Grid("DecisionGrid", "DecisionRow", sgrConditions);
    writer.Grid("ActionGrid", "ActionRow", sgrActions);
    writer.CloseTag("DecisionTable");
    writer.Commit();
    Modified = false;
}

void TfrmDecisionTable::LoadTable(const std::string& fileName) {
    // One copy of the file's text; the blocks are views into it.
    const std::string text = LinesTextOfFile(fileName);
    const Block table(text, "DecisionTable");
    TextList conditionList = ListOf(table, "ConditionList", "ConditionItem");
    TextList variables = ListOf(table, "ConditionVars", "ConditionVar");
    TextList actionList = ListOf(table, "ActionList", "ActionItem");
    TextList statements = ListOf(table, "ActionStatements", "ActionStatement");
    const GridRows decisionRows(table, "DecisionGrid", "DecisionRow");
    const GridRows actionRows(table, "ActionGrid", "ActionRow");

    const int conditions = conditionList.Count();
    CheckConditionCount(conditions);
    const int conditionRows = std::max(conditions, 1);
    // A table whose rules were deleted or merged comes back with exactly its rules. Rows past
    // the row count are kept out of sight, so they do not widen the table either.
    const std::uint64_t longestRow = decisionRows.Longest(conditionRows);
    const std::uint64_t ruleCount = longestRow > 0 ? longestRow : std::uint64_t{1} << conditionRows;
    const int actionCount = actionList.Count();
    CheckExtentFits(ruleCount, static_cast<std::uint64_t>(conditionRows), decisionRows.Extent());
    CheckExtentFits(ruleCount, static_cast<std::uint64_t>(actionCount), actionRows.Extent());

    mmoConditions2 = std::move(conditionList);
    frmConditions_.mmoCondVars = std::move(variables);
    mmoActions2 = std::move(actionList);
    frmActions_.mmoActionStatements = std::move(statements);
    // No cell of the table that was open before may show through a shorter file.
    sgrConditions.EraseValues();
    sgrActions.EraseValues();
    sgrConditions.SetSize(static_cast<int>(ruleCount), conditionRows);
    decisionRows.FillInto(sgrConditions);
    sgrActions.SetSize(sgrConditions.ColCount(), actionCount);
    actionRows.FillInto(sgrActions);
    Modified = false;
}

} // namespace verilune
