/*
 * Keeps the grid's size and its stored area as two separate rectangles: resizing moves only the
 * counts and the cursor, while storage grows when a write or StoreArea reaches past it. A
 * one-character cell lives in its byte; for any other text the byte is 0 and the side table holds
 * the text, so a 0 byte alone does not prove a cell empty. Growth passes the budget check before
 * anything is laid out. The column shifts work on the bytes alone, within the stored area.
 */
#include "StringGrid.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Error.h"

namespace verilune {

namespace {

int AtLeastOne(int count) {
    return std::max(count, 1);
}

// Only negative indices are refused. Large ones are legal, since cells outside the size can be
// read and written.
void CheckIndex(int col, int row) {
    if (col < 0) {
        ThrowListIndexError(col);
    }
    if (row < 0) {
        ThrowListIndexError(row);
    }
}

} // namespace

StringGrid::StringGrid(int colCount, int rowCount)
    : colCount_(AtLeastOne(colCount)), rowCount_(AtLeastOne(rowCount)) {
    CheckBudget(static_cast<std::uint64_t>(colCount_), static_cast<std::uint64_t>(rowCount_));
}

void StringGrid::CheckBudget(std::uint64_t cols, std::uint64_t rows) const {
    // Both factors come from ints, so the 64-bit product cannot overflow.
    if (cols * rows > MaxCells) {
        ThrowTableTooLarge();
    }
}

void StringGrid::SetColCount(int count) {
    SetSize(count, rowCount_);
}

void StringGrid::SetRowCount(int count) {
    SetSize(colCount_, count);
}

void StringGrid::CheckSize(int colCount, int rowCount) const {
    // Each dimension counts with the larger of its new size and its stored extent. With 1000
    // columns by 10 rows stored, a size of 5 by 300000 is refused: 1000 * 300000 passes MaxCells,
    // though 5 * 300000 does not.
    CheckBudget(static_cast<std::uint64_t>(std::max(AtLeastOne(colCount), storedCols_)),
                static_cast<std::uint64_t>(std::max(AtLeastOne(rowCount), storedRows_)));
}

void StringGrid::SetSize(int colCount, int rowCount) {
    // Must come before the assignments, so that a refusal leaves the old size in place.
    CheckSize(colCount, rowCount);
    colCount_ = AtLeastOne(colCount);
    rowCount_ = AtLeastOne(rowCount);
    ++revision_;
    ClampCursor();
}

void StringGrid::ClampCursor() {
    col_ = std::min(col_, colCount_ - 1);
    row_ = std::min(row_, rowCount_ - 1);
    leftCol_ = std::min(leftCol_, colCount_ - 1);
}

std::string StringGrid::Cell(int col, int row) const {
    CheckIndex(col, row);
    if (!IsStored(col, row)) {
        return {};
    }
    const char byte = bytes_[Index(col, row)];
    if (byte != 0) {
        return std::string(1, byte);
    }
    // A 0 byte means empty or a side table text; without such texts the hash lookup is spared.
    if (longTexts_.empty()) {
        return {};
    }
    const auto found = longTexts_.find(Key(col, row));
    return found == longTexts_.end() ? std::string() : found->second;
}

char StringGrid::CellByte(int col, int row) const {
    if (col < 0 || row < 0 || !IsStored(col, row)) {
        return 0;
    }
    return bytes_[Index(col, row)];
}

void StringGrid::SetCell(int col, int row, std::string_view value) {
    CheckIndex(col, row);
    ++revision_;
    const bool oneByte = value.size() == 1 && value[0] != '\0';
    if (!IsStored(col, row)) {
        if (value.empty()) {
            return; // an unstored cell already reads as empty
        }
        EnsureStored(col, row);
    }
    // Taken only after EnsureStored, which may reallocate bytes_ and leave an earlier reference
    // dangling.
    char& byte = bytes_[Index(col, row)];
    if (!longTexts_.empty()) {
        // The old text goes first: emplace would not replace it, and an emptied cell would still
        // read as the old text.
        longTexts_.erase(Key(col, row));
    }
    if (oneByte) {
        byte = value[0];
    } else {
        byte = 0;
        if (!value.empty()) {
            longTexts_.emplace(Key(col, row), std::string(value));
        }
    }
}

void StringGrid::EnsureStored(int col, int row) {
    // Taking in the size and the present extent keeps storage from shrinking and lets later writes
    // inside the size find their cell stored.
    const int neededCols = std::max({col + 1, storedCols_, colCount_});
    const int neededRows = std::max({row + 1, storedRows_, rowCount_});
    CheckBudget(static_cast<std::uint64_t>(neededCols), static_cast<std::uint64_t>(neededRows));

    if (neededRows > storedRows_) {
        // Rows grow rarely (one per condition or action); re-lay the columns out once, with
        // room to spare so that rows written one by one beyond the size stay linear.
        const std::uint64_t budgetRows = MaxCells / static_cast<std::uint64_t>(neededCols);
        // Doubling, capped by the budget: 10 stored rows that need an 11th become 20. The cap
        // cannot fall below neededRows, because CheckBudget has already accepted that product.
        const int newRows = static_cast<int>(std::min<std::uint64_t>(
            std::max<std::uint64_t>(static_cast<std::uint64_t>(neededRows),
                                    static_cast<std::uint64_t>(storedRows_) * 2),
            budgetRows));
        // Starts zeroed, so the added cells read as empty. Index still uses the old storedRows_
        // during the copy, so the counts change only afterwards. Side table texts are keyed by
        // column and row and need no move.
        std::vector<char> relaid(static_cast<std::size_t>(neededCols) *
                                 static_cast<std::size_t>(newRows));
        for (int c = 0; c < storedCols_; ++c) {
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(Index(c, 0)), storedRows_,
                        relaid.begin() +
                            static_cast<std::ptrdiff_t>(static_cast<std::size_t>(c) *
                                                        static_cast<std::size_t>(newRows)));
        }
        bytes_ = std::move(relaid);
        storedRows_ = newRows;
        storedCols_ = neededCols;
        return;
    }

    // Columns are appended; the vector grows geometrically, but never past the budget.
    const std::size_t needed =
        static_cast<std::size_t>(neededCols) * static_cast<std::size_t>(storedRows_);
    if (needed > bytes_.capacity()) {
        // The most whole columns of this height that fit: at 20 rows, 13421772 columns or
        // 268435440 bytes. needed never exceeds it, as the row count does not change here.
        const std::size_t budget = static_cast<std::size_t>(
            MaxCells / static_cast<std::uint64_t>(storedRows_) * storedRows_);
        bytes_.reserve(std::min(std::max(needed, bytes_.capacity() * 2), budget));
    }
    bytes_.resize(needed);
    storedCols_ = neededCols;
}

void StringGrid::EraseValues() {
    ++revision_;
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<char>().swap(bytes_);
    std::unordered_map<CellKey, std::string>().swap(longTexts_);
    storedCols_ = 0;
    storedRows_ = 0;
}

const char* StringGrid::ColumnBytes(int col) const {
    if (col < 0 || col >= storedCols_) {
        return nullptr;
    }
    return bytes_.data() + Index(col, 0);
}

char* StringGrid::ColumnBytes(int col) {
    // Counted when the pointer is handed out; later writes through it are not counted.
    ++revision_;
    return const_cast<char*>(static_cast<const StringGrid&>(*this).ColumnBytes(col));
}

void StringGrid::StoreArea(int cols, int rows) {
    if (cols > storedCols_ || rows > storedRows_) {
        EnsureStored(std::max(cols, 1) - 1, std::max(rows, 1) - 1);
    }
}

void StringGrid::ShiftColumnsLeft(int from) {
    ++revision_;
    const int last = std::min(colCount_, storedCols_); // columns past the stored area stay empty
    if (from < 0 || from >= last) {
        return;
    }
    const std::size_t rows = static_cast<std::size_t>(std::min(rowCount_, storedRows_));
    const std::size_t stride = static_cast<std::size_t>(storedRows_);
    // The columns stored after `from` move left as one block when whole columns move, each on
    // its own when rows outside the row count must stay.
    const int moving = std::min(colCount_, storedCols_ - 1) - from;
    // With 5 columns in the size and from 2, 8 stored columns give moving 3: columns 2 to 4 take 3
    // to 5. With only 5 stored, moving is 2 and column 4 is cleared below.
    char* const target = bytes_.data() + Index(from, 0);
    if (moving > 0) {
        if (rows == stride) {
            std::memmove(target, target + stride, static_cast<std::size_t>(moving) * stride);
        } else {
            for (int k = 0; k < moving; ++k) {
                std::memmove(target + k * stride, target + (k + 1) * stride, rows);
            }
        }
    }
    // A column whose right neighbour lies outside the stored area becomes empty.
    for (int col = from + std::max(moving, 0); col < last; ++col) {
        std::memset(bytes_.data() + Index(col, 0), 0, rows);
    }
}

void StringGrid::ShiftColumnsRight(int from) {
    ++revision_;
    const int last = std::min(colCount_, storedCols_) - 1;
    if (from < 0 || from >= last) {
        return;
    }
    const std::size_t rows = static_cast<std::size_t>(std::min(rowCount_, storedRows_));
    const std::size_t stride = static_cast<std::size_t>(storedRows_);
    // With 5 columns both stored and in the size and from 1, columns 2 to 4 take 1 to 3, and the
    // old column 4 is lost. Storage does not grow here; a caller that needs room calls StoreArea
    // first.
    char* const source = bytes_.data() + Index(from, 0);
    const int moving = last - from;
    if (rows == stride) {
        std::memmove(source + stride, source, static_cast<std::size_t>(moving) * stride);
    } else {
        // From the right, because each target column is the source of the next step.
        for (int k = moving - 1; k >= 0; --k) {
            std::memmove(source + (k + 1) * stride, source + k * stride, rows);
        }
    }
}

void StringGrid::ForEachLongText(
    const std::function<void(int col, int row, const std::string& text)>& visit) const {
    // The order is unspecified and cells outside the size are included. The visitor must not set
    // cells of this grid, which could invalidate the iteration.
    for (const auto& [key, text] : longTexts_) {
        visit(static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFFU), text);
    }
}

void StringGrid::SetCurrent(int col, int row) {
    col_ = std::clamp(col, 0, colCount_ - 1);
    row_ = std::clamp(row, 0, rowCount_ - 1);
}

void StringGrid::SetLeftCol(int col) {
    leftCol_ = std::clamp(col, 0, colCount_ - 1);
}

} // namespace verilune
