#pragma once

#include <string>
#include <vector>

#include "support/CodegenTables.h"
#include "table/editing/TableEdits.h"
#include "table/history/DocumentHistory.h"

namespace verilune::testing_support {

// A table of rows (CodegenDocument::Set) with its history and its edits.
struct EditedTable {
    CodegenDocument document;
    DocumentHistory history{document.table, document.frmConditions, document.frmActions};
    TableEdits edits{document.table, document.frmConditions, document.frmActions, history};

    EditedTable() = default;
    EditedTable(const std::vector<std::string>& conditions,
                const std::vector<std::string>& actions) {
        document.Set(conditions, actions);
    }
    std::string ConditionRows() const { return Rows(document.table.sgrConditions); }
    std::string ActionRows() const { return Rows(document.table.sgrActions); }

    // Every row inside the size, "." for an empty cell, each row ended by "/".
    static std::string Rows(const StringGrid& grid) {
        std::string text;
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col) {
                const std::string cell = grid.Cell(col, row);
                text += cell.empty() ? "." : cell;
            }
            text += "/";
        }
        return text;
    }
};

} // namespace verilune::testing_support
