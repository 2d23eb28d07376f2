/*
 * Builds a new grid from a list of column sources and a list of row numbers, while the sources are
 * only read. Recompose picks one way for the whole result: bytes are copied directly when no
 * source grid holds long texts, and otherwise each cell is set singly. PickColumns and AllRows
 * make the two lists for a run of columns and for rows that keep their places.
 */
#include "MatrixRecompose.h"

#include <cstring>
#include <numeric>
#include <string>

namespace verilune {

namespace {

bool IsIdentity(const std::vector<int>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r] != static_cast<int>(r)) {
            return false;
        }
    }
    return true;
}

// A column whose source holds one byte per cell: copied a column of bytes at a time.
void CopyBytes(const ColumnPick& pick, const std::vector<int>& rows, bool identity, char* target) {
    const char* source = pick.grid != nullptr ? pick.grid->ColumnBytes(pick.col) : nullptr;
    const int sourceRows = pick.grid != nullptr ? pick.grid->StoredRows() : 0;
    const int rowCount = static_cast<int>(rows.size());
    // One block copy will do only when no row changes place and the source stores at least as many
    // rows as are copied; otherwise it would read past the stored bytes.
    if (identity && source != nullptr && sourceRows >= rowCount) {
        std::memcpy(target, source, static_cast<std::size_t>(rowCount));
        return;
    }
    for (int r = 0; r < rowCount; ++r) {
        const int from = rows[static_cast<std::size_t>(r)];
        if (from < 0) {
            target[r] = pick.fill;
        } else {
            // A source may store fewer rows than are asked for; a row beyond them gives '\0', as
            // does a pick without a grid.
            target[r] = source != nullptr && from < sourceRows ? source[from] : '\0';
        }
    }
}

} // namespace

StringGrid Recompose(const std::vector<ColumnPick>& columns, const std::vector<int>& rows,
                     const StringGrid& cursorFrom) {
    const int colCount = static_cast<int>(columns.size());
    const int rowCount = static_cast<int>(rows.size());
    StringGrid result(colCount, rowCount);
    bool longTexts = false;
    for (const ColumnPick& pick : columns) {
        longTexts = longTexts || (pick.grid != nullptr && pick.grid->HasLongTexts());
    }
    if (colCount > 0 && rowCount > 0) {
        // Room is made first, since the byte copy writes into the result's columns directly.
        result.StoreArea(colCount, rowCount);
        const bool identity = IsIdentity(rows);
        for (int col = 0; col < colCount; ++col) {
            const ColumnPick& pick = columns[static_cast<std::size_t>(col)];
            if (!longTexts) {
                CopyBytes(pick, rows, identity, result.ColumnBytes(col));
                continue;
            }
            // A text longer than one character lives beside the bytes: cell by cell.
            for (int r = 0; r < rowCount; ++r) {
                // A negative row takes the fill. For other rows, a pick without a grid leaves the
                // cell as the new grid has it.
                const int from = rows[static_cast<std::size_t>(r)];
                if (from < 0) {
                    result.SetCell(col, r, std::string(1, pick.fill));
                } else if (pick.grid != nullptr) {
                    result.SetCell(col, r, pick.grid->Cell(pick.col, from));
                }
            }
        }
    }
    result.SetCurrent(cursorFrom.Col(), cursorFrom.Row());
    result.SetLeftCol(cursorFrom.LeftCol());
    return result;
}

void PickColumns(std::vector<ColumnPick>& picks, const StringGrid& grid, int first, int count) {
    for (int col = first; col < first + count; ++col) {
        // The pick keeps the grid's address, so the grid must stay in place until Recompose has
        // run.
        picks.push_back(ColumnPick{&grid, col, '-'});
    }
}

std::vector<int> AllRows(int count) {
    std::vector<int> rows(static_cast<std::size_t>(count));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

} // namespace verilune
