#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/reduction/ColumnNumbering.h"
#include "units/StringGrid.h"

namespace verilune {

// The action columns of a matrix as the actions a rule takes, read as the code export reads
// them: "x", "X" and "xX" are one mark, "-", an empty cell and blanks are one absence of it
// (a Reduce pass turns an empty cell into a blank when it moves a rule), and any other text is
// compared exactly.
class ActionColumns {
public:
    explicit ActionColumns(const StringGrid& actions);

    std::uint64_t Hash(int col) const;
    bool Same(int col, const ActionColumns& other, int otherCol) const;

    // The cell as the result writes it: its byte, or 0 with the text in longText.
    char Byte(int col, int row, std::string& longText) const;
    int Rows() const { return grid_.RowCount(); }

private:
    std::string Text(int col, int row) const;

    const StringGrid& grid_;
    const bool bytesOnly_;
    const StoredColumns columns_;
};

// The distinct action columns of the rules 0 .. rules - 1, numbered from 0 in order of first
// appearance.
struct ActionSets {
    std::vector<std::uint32_t> ofRule;
    std::vector<int> firstRule; // of each set: the rule whose cells the result writes
};
ActionSets NumberActionSets(const ActionColumns& columns, int rules);

} // namespace verilune
