#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFromPages.h"
#include "units/Error.h"

#include "support/GridRows.h"

namespace verilune::testing_support {

// The table page with the two pages it reads and fills.
struct TableDocument {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};

    // The build from the pages, as the DecisionTable button runs it.
    void Build(const std::string& conditions, const std::string& actions) {
        frmConditions.mmoConditions.SetText(conditions);
        frmActions.mmoActionDescs.SetText(actions);
        BuildTableFromPages(table, frmConditions, frmActions);
    }

    // The discount table: conditions Member and Order over 100, one action marked in rules 0, 1
    // and 3. The pages' final line breaks are left out, so the table copies hold exactly one
    // line per description.
    void BuildDiscount() {
        Build("Member\r\nOrder over 100", "Give discount");
        frmConditions.mmoCondVars.SetText("IsMember\r\nBigOrder");
        frmActions.mmoActionStatements.SetText("GiveDiscount");
        for (const int rule : {0, 1, 3}) {
            table.sgrActions.SetCell(rule, 0, "X");
        }
    }

    // Everything of the document, with a margin of two cells past each matrix's size, in one
    // text that a failed comparison shows readably.
    std::string Snapshot() const {
        std::string text = std::string("Modified ") + (table.Modified() ? "true" : "false") + "\n";
        for (const TextList* list :
             {&frmConditions.mmoConditions, &frmConditions.mmoCondVars, &frmActions.mmoActionDescs,
              &frmActions.mmoActionStatements, &table.mmoConditions2, &table.mmoActions2}) {
            text += "list [" + list->Text() + "]\n";
        }
        for (const StringGrid* grid : {&table.sgrConditions, &table.sgrActions}) {
            text += "grid " + std::to_string(grid->ColCount()) + "x" +
                    std::to_string(grid->RowCount()) + "\n";
            for (int row = 0; row < grid->RowCount() + 2; ++row) {
                text += RowText(*grid, row, grid->ColCount() + 2) + "\n";
            }
        }
        return text;
    }
};

// Runs the operation, expecting it to fail with exactly the message and to change nothing of the
// document.
template <typename Operation>
void ExpectRefused(const TableDocument& document, Operation operation, const std::string& message) {
    const std::string before = document.Snapshot();
    try {
        operation();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), message);
    }
    EXPECT_EQ(document.Snapshot(), before);
}

} // namespace verilune::testing_support
