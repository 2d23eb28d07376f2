#include "FormDecisionTable.h"

#include "FormActions.h"
#include "FormConditions.h"
#include "history/DocumentHistory.h"
#include "units/UnitStringGridFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune {

TfrmDecisionTable::TfrmDecisionTable(TfrmConditions& conditions, TfrmActions& actions,
                                     ModalFormHost& modalForms, DocumentHistory* history)
    : TfrmDecisionTable(conditions, actions) {
    modalForms_ = &modalForms;
    history_ = history;
}

bool TfrmDecisionTable::KeepsConditionRows(const TextList& edited) const {
    // The rows stand for the conditions only while there are as many of both; a table loaded
    // with fewer rows than descriptions is built anew, as is one without conditions.
    const int conditions = CountNonBlankLines(edited);
    return conditions > 0 && conditions == CountNonBlankLines(mmoConditions2) &&
           conditions == sgrConditions.RowCount();
}

void TfrmDecisionTable::RecordWhole(const std::string& name, const std::function<void()>& edit) {
    if (history_ != nullptr) {
        history_->RecordWhole(name, edit);
    } else {
        edit();
    }
}

// The edits of the descriptions run the modal editor inside their step, so that Undo also gives
// the editor pages back their text.
void TfrmDecisionTable::mmoConditions2DblClick() {
    RecordWhole("edit of the conditions", [this] { EditConditionDescriptions(); });
}

void TfrmDecisionTable::mmoActions2DblClick() {
    RecordWhole("edit of the actions", [this] { EditActionDescriptions(); });
}

void TfrmDecisionTable::EditConditionDescriptions() {
    frmConditions_.mmoConditions.SetText(mmoConditions2.Text());
    if (modalForms_ != nullptr) {
        modalForms_->ShowModal(ModalForm::Conditions);
    }
    // A table the grids cannot hold, and so the program could not open again, is never made:
    // too many conditions, or rules too many for the actions' rows, change nothing.
    const int conditions = ConditionCount(frmConditions_.mmoConditions);
    const bool sameConditions = KeepsConditionRows(frmConditions_.mmoConditions);
    if (!sameConditions) {
        sgrConditions.CheckSize(1 << conditions, conditions);
        sgrActions.CheckSize(1 << conditions, sgrActions.RowCount());
    }
    mmoConditions2.SetText(frmConditions_.mmoConditions.Text());
    if (sameConditions) {
        // Only the wording changed: the rules, merged and deleted ones too, keep their marks.
        mmoConditions2.DeleteLinesWhere(IsBlank);
    } else {
        BuildConditionMatrix(sgrConditions);
        sgrActions.SetColCount(sgrConditions.ColCount());
    }
    Modified = true;
}

void TfrmDecisionTable::EditActionDescriptions() {
    frmActions_.mmoActionDescs.SetText(mmoActions2.Text());
    if (modalForms_ != nullptr) {
        modalForms_->ShowModal(ModalForm::Actions);
    }
    // As many actions as before: only their wording changed, the matrix stays as it is.
    const bool sameActions = frmActions_.mmoActionDescs.Count() == mmoActions2.Count() &&
                             mmoActions2.Count() == sgrActions.RowCount();
    sgrActions.CheckSize(sgrConditions.ColCount(), frmActions_.mmoActionDescs.Count());
    mmoActions2.SetText(frmActions_.mmoActionDescs.Text());
    if (!sameActions) {
        sgrActions.SetSize(sgrConditions.ColCount(), mmoActions2.Count());
    }
    Modified = true;
}

void TfrmDecisionTable::sgrActionsKeyPress(char Key) {
    // Keys such as Backspace, Enter or Escape type control characters; a cell holding one
    // would break its row line in the table file, or end the file early.
    if (static_cast<unsigned char>(Key) < 32) {
        return;
    }
    SetCurrentMark(std::string_view(&Key, 1));
}

void TfrmDecisionTable::ClearCurrentMark() {
    SetCurrentMark("-");
}

void TfrmDecisionTable::SetCurrentMark(std::string_view mark) {
    const int col = sgrActions.Col();
    const int row = sgrActions.Row();
    const auto set = [&] {
        sgrActions.SetCell(col, row, mark);
        Modified = true;
    };
    if (history_ != nullptr) {
        history_->RecordMark("typing", col, row, set);
    } else {
        set();
    }
}

void TfrmDecisionTable::sgrConditionsTopLeftChanged() {
    sgrActions.SetLeftCol(sgrConditions.LeftCol());
}

void TfrmDecisionTable::sgrActionsTopLeftChanged() {
    sgrConditions.SetLeftCol(sgrActions.LeftCol());
}

void TfrmDecisionTable::Deleterule1Click() {
    const int index = sgrConditions.Col();
    const auto deleteRule = [&] {
        DeleteGridColumn(sgrActions, index);
        DeleteGridColumn(sgrConditions, index);
        Modified = true;
    };
    if (history_ != nullptr) {
        history_->RecordDeleteRule("Delete rule", index, deleteRule);
    } else {
        deleteRule();
    }
}

} // namespace verilune
