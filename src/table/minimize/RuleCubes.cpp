/*
 * Turns each column of the condition matrix into a cube, a care mask plus the answers asked for,
 * reading the stored bytes directly and throwing at the first cell that is no condition.
 */
#include "RuleCubes.h"

#include <string>

#include "table/FormDecisionTable.h"
#include "table/reduction/ColumnNumbering.h"
#include "units/Error.h"

namespace verilune {

std::vector<Cube> ReadCubes(const StringGrid& conditions) {
    const int rows = conditions.RowCount();
    // Checked before any cell is read: the shift below needs the row count to stay within the 32
    // bits of a mask.
    if (rows > TfrmDecisionTable::MaxConditions) {
        throw Error("Cannot minimize: a decision table can have at most 20 conditions.");
    }
    const StoredColumns columns(conditions);
    std::vector<Cube> cubes(static_cast<std::size_t>(conditions.ColCount()));
    for (int rule = 0; rule < conditions.ColCount(); ++rule) {
        Cube& cube = cubes[static_cast<std::size_t>(rule)];
        const char* cells = columns[rule];
        for (int row = 0; row < rows; ++row) {
            // Row 0 takes the highest bit and N counts as 1, so the column Y, -, N gives care 101
            // and value 001 in binary.
            const std::uint32_t bit = std::uint32_t{1} << (rows - 1 - row);
            // Rows past the stored ones are empty; a longer text has the byte 0 as well. Neither
            // is a condition cell.
            const auto at = static_cast<std::size_t>(row);
            switch (at < columns.Length() ? cells[at] : '\0') {
            case 'Y':
                cube.care |= bit;
                break;
            case 'N':
                cube.care |= bit;
                cube.value |= bit;
                break;
            case '-':
                break;
            default:
                // The text comes from Cell because the stored byte of a longer text is 0; rule and
                // row count from 0.
                throw Error("Cannot minimize: rule " + std::to_string(rule) + " holds \"" +
                            conditions.Cell(rule, row) + "\" in condition row " +
                            std::to_string(row) + ", where only Y, N or - can stand.");
            }
        }
    }
    return cubes;
}

} // namespace verilune
