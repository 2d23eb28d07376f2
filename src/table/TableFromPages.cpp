#include "TableFromPages.h"

#include "FormActions.h"
#include "FormConditions.h"
#include "FormDecisionTable.h"
#include "units/UstrFunctions.h"

namespace verilune {

bool IsMatrixBlank(const StringGrid& matrix) {
    for (int col = 0; col < matrix.ColCount(); ++col) {
        for (int row = 0; row < matrix.RowCount(); ++row) {
            if (!IsBlank(matrix.Cell(col, row))) {
                return false;
            }
        }
    }
    return true;
}

void BuildTableFromPages(TfrmDecisionTable& table, const TfrmConditions& conditions,
                         const TfrmActions& actions) {
    // Every size is checked before anything changes: a table that the grids cannot hold leaves
    // the document as it was, and so can never be saved to a file that would not open again.
    const int conditionCount = TfrmDecisionTable::ConditionCount(conditions.mmoConditions);
    const int rules = 1 << conditionCount;
    table.sgrConditions.CheckSize(rules, conditionCount);
    const bool resetActions = IsMatrixBlank(table.sgrActions);
    if (resetActions) {
        table.sgrActions.CheckSize(rules,
                                   TfrmDecisionTable::TableCopyCount(actions.mmoActionDescs));
    }

    table.SetConditionTexts(conditions.mmoConditions);
    table.SetActionTexts(actions.mmoActionDescs);
    table.BuildConditionMatrix(table.sgrConditions);
    if (resetActions) {
        table.ResetActionMatrix(table.sgrActions);
    }
}

} // namespace verilune
