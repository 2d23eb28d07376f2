#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verilune {

// A grid of text cells addressed by (column, row), both from 0: the matrix behind the
// condition and action grids. Its size never goes below 1 by 1, and values outlive the size:
// shrinking hides cells, growing shows them again, and cells outside the size can be read and
// written by index.
//
// Cells are stored column by column (a rule is a column), one byte per cell for the empty text
// and every one-character text but NUL; any other text goes to a side table. The stored area
// together with the size never exceeds MaxCells; an operation that would pass it throws and
// changes nothing.
class StringGrid {
public:
    static constexpr std::uint64_t MaxCells = std::uint64_t{1} << 28;

    StringGrid(int colCount = 1, int rowCount = 1);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetSize(int colCount, int rowCount);
    // Throws exactly when SetSize with these counts would, changing nothing either way: a
    // command that resizes several things checks them all before it changes the first.
    void CheckSize(int colCount, int rowCount) const;

    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view value);

    // The one-byte fast path: the cell's byte when it holds exactly one character other than
    // NUL, 0 when it is empty or holds anything else.
    char CellByte(int col, int row) const;

    // Erases every value, inside and outside the size; the size stays.
    void EraseValues();

    // Raw access for the bulk operations on a million rules. A stored column is StoredRows()
    // bytes, row 0 first, holding the byte of every one-character cell and 0 for the rest; a
    // cell with a 0 byte holds a longer text only while HasLongTexts(). ColumnBytes gives
    // nullptr for a column outside the stored area, whose cells are all empty.
    int StoredCols() const { return storedCols_; }
    int StoredRows() const { return storedRows_; }
    bool HasLongTexts() const { return !longTexts_.empty(); }
    const char* ColumnBytes(int col) const;
    char* ColumnBytes(int col);
    // Stores the area of the first cols columns and rows rows, so that ColumnBytes reaches it;
    // no value changes.
    void StoreArea(int cols, int rows);
    // Column c takes the cells of column c + 1 in the rows inside the row count, for c from
    // `from` up to the last column; the last one takes the first column outside the size.
    // The side table's texts do not move: only for a grid without long texts.
    void ShiftColumnsLeft(int from);
    // The reverse: column c takes the cells of column c - 1 in the rows inside the row count, for
    // c from the last stored column inside the size down to from + 1; column from keeps its own.
    void ShiftColumnsRight(int from);
    // Each cell that holds a text longer than one character (or the NUL character).
    void ForEachLongText(
        const std::function<void(int col, int row, const std::string& text)>& visit) const;

    // Grows with every change of size or values (writable raw access counts as one), so that
    // what was found in the grid can tell whether it still holds. A copy carries it along.
    std::uint64_t Revision() const { return revision_.value; }

    // The current (focused) cell; always inside the size.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrent(int col, int row);

    // The first visible column; always inside the size.
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);

private:
    using CellKey = std::uint64_t;
    static CellKey Key(int col, int row) {
        return (static_cast<CellKey>(static_cast<std::uint32_t>(col)) << 32) |
               static_cast<std::uint32_t>(row);
    }

    bool IsStored(int col, int row) const { return col < storedCols_ && row < storedRows_; }
    std::size_t Index(int col, int row) const {
        return static_cast<std::size_t>(col) * static_cast<std::size_t>(storedRows_) +
               static_cast<std::size_t>(row);
    }
    void CheckBudget(std::uint64_t cols, std::uint64_t rows) const;
    void EnsureStored(int col, int row);
    void ClampCursor();

    int colCount_;
    int rowCount_;
    int col_ = 0;
    int row_ = 0;
    int leftCol_ = 0;
    // A grid assigned over (a load moving its draft in, an undo swapping) counts on past every
    // value it had before, so that no replacement can bring an old revision back.
    struct ChangeCount {
        std::uint64_t value = 0;
        ChangeCount() = default;
        ChangeCount(const ChangeCount&) = default;
        ChangeCount& operator=(const ChangeCount& other) noexcept {
            value = std::max(value, other.value) + 1;
            return *this;
        }
        ChangeCount& operator++() {
            ++value;
            return *this;
        }
    };
    ChangeCount revision_;

    // The stored area: storedCols_ columns of storedRows_ bytes each.
    int storedCols_ = 0;
    int storedRows_ = 0;
    std::vector<char> bytes_;
    std::unordered_map<CellKey, std::string> longTexts_;
};

} // namespace verilune
