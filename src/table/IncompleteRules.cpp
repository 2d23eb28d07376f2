#include "IncompleteRules.h"

#include "reduction/ColumnNumbering.h"

namespace verilune {

namespace {

// "x", "X" and "xX" are the marks; every other text, the empty one included, is not. The bytes
// tell the one-character marks; "xX" lives in the side table behind a 0 byte.
bool HasMarkedAction(const StringGrid& actions, const StoredColumns& columns, int rule) {
    const char* cells = columns[rule];
    for (std::size_t row = 0; row < columns.Length(); ++row) {
        if (cells[row] == 'x' || cells[row] == 'X' ||
            (cells[row] == 0 && actions.HasLongTexts() &&
             actions.Cell(rule, static_cast<int>(row)) == "xX")) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<int> IncompleteRules(const StringGrid& actions) {
    const StoredColumns columns(actions);
    std::vector<int> rules;
    for (int rule = 0; rule < actions.ColCount(); ++rule) {
        if (!HasMarkedAction(actions, columns, rule)) {
            rules.push_back(rule);
        }
    }
    return rules;
}

} // namespace verilune
