#pragma once

#include <string>
#include <vector>

#include "support/GridRows.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/exchange/ImportedTable.h"

namespace verilune::testing_support {

// What a round trip through another tool's file must keep of a table: the descriptions, the
// variables, the statements (where the format has them) and every cell inside the matrices'
// sizes, in one text that a failed comparison shows readably.
inline std::string TableContent(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                                const TfrmActions& actions, bool withStatements = true) {
    std::string text;
    const auto list = [&text](const char* name, const TextList& lines) {
        text += std::string(name) + ":";
        for (const std::string& line : lines.Lines()) {
            text += " [" + line + "]";
        }
        text += "\n";
    };
    list("conditions", table.mmoConditions2);
    list("variables", conditions.mmoCondVars);
    list("actions", table.mmoActions2);
    if (withStatements) {
        list("statements", actions.mmoActionStatements);
    }
    for (const StringGrid* grid : {&table.sgrConditions, &table.sgrActions}) {
        text += "grid " + std::to_string(grid->ColCount()) + "x" +
                std::to_string(grid->RowCount()) + "\n";
        for (int row = 0; row < grid->RowCount(); ++row) {
            text += RowText(*grid, row, grid->ColCount()) + "\n";
        }
    }
    return text;
}

// A fresh document holding an imported table, as the import commands leave it.
struct ImportedDocument {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};

    explicit ImportedDocument(ImportedTable imported) {
        PutImportedTable(std::move(imported), table, frmConditions, frmActions);
    }
    std::string Content(bool withStatements = true) const {
        return TableContent(table, frmConditions, frmActions, withStatements);
    }
};

} // namespace verilune::testing_support
