#include "FormDecisionTable.h"

#include <algorithm>

#include "FormActions.h"
#include "FormConditions.h"
#include "units/Error.h"
#include "units/UstrFunctions.h"

namespace verilune {

void TfrmDecisionTable::CheckConditionCount(int conditions) {
    if (conditions > MaxConditions) {
        throw Error("A decision table can have at most 20 conditions.");
    }
}

int TfrmDecisionTable::ConditionCount(const TextList& descriptions) {
    const int count = CountNonBlankLines(descriptions);
    CheckConditionCount(count);
    return count;
}

int TfrmDecisionTable::TableCopyCount(const TextList& source) {
    TextList copy;
    copy.Append(source.Text());
    return copy.Count();
}

TfrmDecisionTable::TfrmDecisionTable(TfrmConditions& conditions, TfrmActions& actions)
    : frmConditions_(conditions), frmActions_(actions) {}

const TextList& TfrmDecisionTable::ConditionVariables() const {
    return frmConditions_.mmoCondVars;
}

const TextList& TfrmDecisionTable::ActionStatements() const {
    return frmActions_.mmoActionStatements;
}

void TfrmDecisionTable::SetConditionTexts(const TextList& source) {
    mmoConditions2.Clear();
    mmoConditions2.Append(source.Text());
}

void TfrmDecisionTable::SetActionTexts(const TextList& source) {
    mmoActions2.Clear();
    mmoActions2.Append(source.Text());
}

void TfrmDecisionTable::BuildConditionMatrix(StringGrid& matrix) {
    mmoConditions2.DeleteLinesWhere(IsBlank);
    const int conditions = mmoConditions2.Count();
    CheckConditionCount(conditions);
    const int rules = 1 << conditions;
    matrix.SetSize(rules, conditions);
    // Reading a column from the top gives the bits of its index, Y for 0 and N for 1.
    for (int row = 0; row < conditions; ++row) {
        const int blockLength = 1 << (conditions - 1 - row);
        char letter = 'N';
        for (int col = 0; col < rules; ++col) {
            if (col % blockLength == 0) {
                letter = letter == 'N' ? 'Y' : 'N';
            }
            matrix.SetCell(col, row, std::string_view(&letter, 1));
        }
    }
}

void TfrmDecisionTable::ResetActionMatrix(StringGrid& matrix) {
    const int conditions = mmoConditions2.Count();
    CheckConditionCount(conditions);
    matrix.SetSize(1 << conditions, mmoActions2.Count());
    for (int col = 0; col < matrix.ColCount(); ++col) {
        for (int row = 0; row < matrix.RowCount(); ++row) {
            matrix.SetCell(col, row, "-");
        }
    }
}

void TfrmDecisionTable::ClearTable() {
    sgrActions.SetSize(0, 0);
    sgrConditions.SetSize(0, 0);
    sgrActions.EraseValues();
    sgrConditions.EraseValues();
    mmoConditions2.Clear();
    mmoActions2.Clear();
    Modified = false;
}

} // namespace verilune
