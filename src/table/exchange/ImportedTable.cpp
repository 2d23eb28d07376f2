/*
 * Checks the size of a table being imported and puts a finished one into the forms. The readers
 * call CheckImportedSize with the counts so far, and PutImportedTable later turns the cell strings
 * into grids and hands lists and grids to the three forms. Each cell string must be rules times
 * rows long, ordered rule by rule.
 */
#include "ImportedTable.h"

#include <algorithm>
#include <cstring>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "units/Error.h"

namespace verilune {

namespace {

// One column per rule, filled a column of bytes at a time.
StringGrid MatrixOf(const std::string& cells, int rules, int rows) {
    // A matrix has at least one column and one row, so an empty table gets a 1 by 1 grid.
    StringGrid matrix(std::max(rules, 1), std::max(rows, 1));
    if (rows == 0 || rules == 0) {
        return matrix;
    }
    matrix.StoreArea(rules, rows);
    const auto height = static_cast<std::size_t>(rows);
    for (int rule = 0; rule < rules; ++rule) {
        char* const column = matrix.ColumnBytes(rule);
        const std::size_t stored = static_cast<std::size_t>(matrix.StoredRows());
        std::memcpy(column, cells.data() + static_cast<std::size_t>(rule) * height,
                    std::min(stored, height));
    }
    return matrix;
}

} // namespace

void CheckImportedSize(int conditions, int actions, long long rules) {
    if (conditions > TfrmDecisionTable::MaxConditions) {
        throw Error("The file has " + std::to_string(conditions) +
                    " conditions; a decision table can have at most 20.");
    }
    // Refused before the cast to int below, so a count wider than int cannot wrap.
    if (rules > ImportedTable::MaxRules) {
        throw Error("The file has more than 1048576 rules, more than a table of 20 conditions "
                    "holds.");
    }
    const int ruleCount = static_cast<int>(std::max(rules, 1LL));
    StringGrid().CheckSize(ruleCount, std::max(conditions, 1));
    StringGrid().CheckSize(ruleCount, std::max(actions, 1));
}

void PutImportedTable(ImportedTable imported, TfrmDecisionTable& table, TfrmConditions& conditions,
                      TfrmActions& actions) {
    const int conditionRows = imported.conditions.Count();
    const int actionRows = imported.actions.Count();
    // Both grids are built before any form changes, so running out of memory here leaves the
    // document as it was.
    StringGrid conditionMatrix = MatrixOf(imported.conditionCells, imported.rules, conditionRows);
    StringGrid actionMatrix = MatrixOf(imported.actionCells, imported.rules, actionRows);

    // The descriptions go to two forms each: copied first, moved second.
    conditions.mmoConditions = imported.conditions;
    conditions.mmoCondVars = std::move(imported.variables);
    table.mmoConditions2 = std::move(imported.conditions);
    actions.mmoActionDescs = imported.actions;
    actions.mmoActionStatements = std::move(imported.statements);
    table.mmoActions2 = std::move(imported.actions);
    table.sgrConditions = std::move(conditionMatrix);
    table.sgrActions = std::move(actionMatrix);
}

bool FitsOneLine(const std::string& text) {
    // The length is given because a plain literal would end at the NUL.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

} // namespace verilune
