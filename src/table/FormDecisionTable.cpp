/*
 * Builds, resets and clears the table document. The descriptions set the sizes: n conditions give
 * 2^n rules, one column each, and the action matrix gets the same columns with a row per action
 * line. BuildConditionMatrix drops blank condition lines, so it has to run before
 * ResetActionMatrix for both matrices to agree on the number of rules. Variables and statements
 * are only read here, from the other two pages.
 */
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

// Counts on a real copy made with Append, as the setters do, so the result holds for whatever
// Append does to the line breaks.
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

// The source must be another list than mmoConditions2, which is emptied before the source is read.
void TfrmDecisionTable::SetConditionTexts(const TextList& source) {
    mmoConditions2.Clear();
    mmoConditions2.Append(source.Text());
}

void TfrmDecisionTable::SetActionTexts(const TextList& source) {
    mmoActions2.Clear();
    mmoActions2.Append(source.Text());
}

namespace {

// The letter of a rule's condition: reading a column from the top gives the bits of its index,
// Y for 0 and N for 1.
char ConditionLetter(int rule, int row, int conditions) {
    // The top row takes the highest bit. With 3 conditions, rule 3 is binary 011 and reads Y, N, N
    // from the top; rule 0 is all Y and the last rule all N.
    return ((rule >> (conditions - 1 - row)) & 1) != 0 ? 'N' : 'Y';
}

} // namespace

void TfrmDecisionTable::BuildConditionMatrix(StringGrid& matrix) {
    mmoConditions2.DeleteLinesWhere(IsBlank);
    const int conditions = mmoConditions2.Count();
    // Checked before the shift, which would overflow an int from 31 conditions on.
    CheckConditionCount(conditions);
    const int rules = 1 << conditions;
    matrix.SetSize(rules, conditions);
    if (conditions == 0) {
        return; // no cell to write, and none to store
    }
    // Without long texts each cell is one byte of its column, so the letters can be written
    // directly once StoreArea has run; otherwise each cell goes through SetCell.
    if (!matrix.HasLongTexts()) {
        // A million rules are written a column of bytes at a time, not cell by cell.
        matrix.StoreArea(rules, conditions);
        for (int col = 0; col < rules; ++col) {
            char* const column = matrix.ColumnBytes(col);
            for (int row = 0; row < conditions; ++row) {
                column[row] = ConditionLetter(col, row, conditions);
            }
        }
        return;
    }
    for (int col = 0; col < rules; ++col) {
        for (int row = 0; row < conditions; ++row) {
            const char letter = ConditionLetter(col, row, conditions);
            matrix.SetCell(col, row, std::string_view(&letter, 1));
        }
    }
}

void TfrmDecisionTable::ResetActionMatrix(StringGrid& matrix) {
    const int conditions = mmoConditions2.Count();
    CheckConditionCount(conditions);
    // Blank action lines are not dropped here, so each of them gets a row as well.
    matrix.SetSize(1 << conditions, mmoActions2.Count());
    const int rules = matrix.ColCount();
    const int actions = matrix.RowCount();
    if (!matrix.HasLongTexts()) {
        matrix.StoreArea(rules, actions);
        for (int col = 0; col < rules; ++col) {
            std::fill_n(matrix.ColumnBytes(col), actions, '-');
        }
        return;
    }
    for (int col = 0; col < rules; ++col) {
        for (int row = 0; row < actions; ++row) {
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
    // A new document, which no file holds yet and no edit has changed.
    Recorder().Clear(true);
}

} // namespace verilune
