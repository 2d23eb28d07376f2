/*
 * Turns a cover back into grid columns. WriteCover sorts the rules, copies the needed action cells
 * into ActionCells and only then lets WriteCells fill the condition grid and the action grid. The
 * copy has to come first, since the action columns may be read from the very grid being
 * overwritten. Each cell's text comes from a callback, so one routine serves both grids.
 */
#include "CoverWriter.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace verilune {

namespace {

// The action cells of the sets the cover uses, read before the matrix is overwritten: a byte
// per cell, and the longer texts aside.
class ActionCells {
public:
    ActionCells(const Cover& cover, const ActionColumns& columns, const std::vector<int>& firstRule)
        : rows_(static_cast<std::size_t>(columns.Rows())), slotOf_(firstRule.size(), None) {
        std::string text;
        for (const CoverRule& rule : cover) {
            std::uint32_t& slot = slotOf_[rule.actionSet];
            if (slot != None) {
                continue;
            }
            // The next slot is the number of columns stored so far: with 3 rows and 6 bytes it is
            // 2. With no rows each set gets slot 0, which does no harm as there is no cell to look
            // up.
            slot = static_cast<std::uint32_t>(bytes_.size() / std::max<std::size_t>(rows_, 1));
            for (std::size_t row = 0; row < rows_; ++row) {
                // Byte leaves the string alone when the cell has a byte, so without this an
                // earlier row's long text would be stored again for this row.
                text.clear();
                bytes_.push_back(
                    columns.Byte(firstRule[rule.actionSet], static_cast<int>(row), text));
                if (!text.empty()) {
                    longTexts_.emplace(std::make_pair(slot, row), text);
                }
            }
        }
    }

    std::string Text(std::uint32_t set, std::size_t row) const {
        const std::uint32_t slot = slotOf_[set];
        const char byte = bytes_[slot * rows_ + row];
        if (byte != 0) {
            return std::string(1, byte);
        }
        // A 0 byte without an entry here is an empty cell, and it is written back empty rather
        // than as a blank.
        const auto found = longTexts_.find({slot, row});
        return found == longTexts_.end() ? std::string() : found->second;
    }

private:
    static constexpr std::uint32_t None = ~std::uint32_t{0};
    std::size_t rows_;
    std::vector<std::uint32_t> slotOf_;
    std::vector<char> bytes_;
    std::map<std::pair<std::uint32_t, std::size_t>, std::string> longTexts_;
};

// Writes cell texts column by column: straight into the stored bytes when the grid holds one
// character per cell, through SetCell when it keeps longer texts aside.
template <typename TextAt> void WriteCells(StringGrid& grid, int cols, int rows, TextAt textAt) {
    grid.SetColCount(cols);
    const bool bytes = !grid.HasLongTexts();
    if (bytes) {
        grid.StoreArea(cols, rows);
    }
    for (int col = 0; col < cols; ++col) {
        char* column = bytes ? grid.ColumnBytes(col) : nullptr;
        for (int row = 0; row < rows; ++row) {
            const std::string text = textAt(col, row);
            if (bytes && text.size() <= 1) {
                column[row] = text.empty() ? '\0' : text[0];
            } else {
                grid.SetCell(col, row, text);
            }
        }
    }
}

} // namespace

void WriteCover(Cover cover, int conditions, const ActionColumns& actionColumns,
                const std::vector<int>& firstRuleOfSet, StringGrid& conditionGrid,
                StringGrid& actionGrid) {
    // No two rules of an exclusive cover share their first case.
    std::sort(cover.begin(), cover.end(), [](const CoverRule& one, const CoverRule& two) {
        return one.cube.value < two.cube.value;
    });
    const ActionCells cells(cover, actionColumns, firstRuleOfSet);
    const int cols = static_cast<int>(cover.size());
    WriteCells(conditionGrid, cols, conditions, [&](int col, int row) {
        const Cube& cube = cover[static_cast<std::size_t>(col)].cube;
        // The top row is the highest bit: with 3 conditions, care 101 and value 001 (binary) read
        // "Y", "-", "N" from the top row down.
        const std::uint32_t bit = std::uint32_t{1} << (conditions - 1 - row);
        return std::string((cube.care & bit) == 0 ? "-" : (cube.value & bit) != 0 ? "N" : "Y");
    });
    // ActionCells holds as many rows as actionColumns had, so actionGrid must not have more rows
    // than that.
    WriteCells(actionGrid, cols, actionGrid.RowCount(), [&](int col, int row) {
        return cells.Text(cover[static_cast<std::size_t>(col)].actionSet,
                          static_cast<std::size_t>(row));
    });
}

} // namespace verilune
