#include "FormDecisionTable.h"

#include "EditRecorder.h"
#include "FormActions.h"
#include "FormConditions.h"
#include "LineEdits.h"
#include "units/Error.h"
#include "units/UnitStringGridFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune {

TfrmDecisionTable::TfrmDecisionTable(TfrmConditions& conditions, TfrmActions& actions,
                                     ModalFormHost& modalForms)
    : TfrmDecisionTable(conditions, actions) {
    modalForms_ = &modalForms;
}

bool TfrmDecisionTable::KeepsConditionRows(const TextList& edited) const {
    // The rows stand for the conditions only while there are as many of both; a table loaded
    // with fewer rows than descriptions is built anew, as is one without conditions.
    const int conditions = CountNonBlankLines(edited);
    return conditions > 0 && conditions == CountNonBlankLines(mmoConditions2) &&
           conditions == sgrConditions.RowCount();
}

void TfrmDecisionTable::RecordWhole(const std::string& name, const std::function<void()>& edit) {
    Recorder().RecordWhole(name, edit);
}

void TfrmDecisionTable::RecordWholeIf(const std::string& name, const std::function<bool()>& edit) {
    Recorder().RecordWholeIf(name, edit);
}

// The edits of the descriptions run the modal editor inside their step, so that Undo also gives
// the editor pages back their text. An edit cancelled with Escape is no step.
void TfrmDecisionTable::mmoConditions2DblClick() {
    RecordWholeIf("edit of the conditions", [this] { return EditConditionDescriptions(); });
}

void TfrmDecisionTable::mmoActions2DblClick() {
    RecordWholeIf("edit of the actions", [this] { return EditActionDescriptions(); });
}

namespace {

// Why a check refuses, or nothing.
std::string RefusalOf(const std::function<void()>& check) {
    try {
        check();
    } catch (const Error& refusal) {
        return refusal.what();
    }
    return {};
}

} // namespace

bool TfrmDecisionTable::RunEditor(ModalForm form, TextList& typed, TextList& beside,
                                  const std::function<void()>& check) {
    if (modalForms_ == nullptr) {
        return true;
    }
    const TextList typedBefore = typed;
    const TextList besideBefore = beside;
    if (modalForms_->EditModally(form, [&check] { return RefusalOf(check); }) ==
        EditEnd::Committed) {
        return true;
    }
    typed = typedBefore;
    beside = besideBefore;
    return false;
}

bool TfrmDecisionTable::CheckConditionEdit() const {
    // A table the grids cannot hold, and so the program could not open again, is never made:
    // too many conditions, or rules too many for the actions' rows, change nothing.
    const int conditions = ConditionCount(frmConditions_.mmoConditions);
    const bool sameConditions = KeepsConditionRows(frmConditions_.mmoConditions);
    if (!sameConditions) {
        sgrConditions.CheckSize(1 << conditions, conditions);
        sgrActions.CheckSize(1 << conditions, sgrActions.RowCount());
    }
    return sameConditions;
}

bool TfrmDecisionTable::EditConditionDescriptions() {
    const TextList editorBefore = frmConditions_.mmoConditions;
    frmConditions_.mmoConditions.SetText(mmoConditions2.Text());
    if (!RunEditor(ModalForm::Conditions, frmConditions_.mmoConditions, frmConditions_.mmoCondVars,
                   [this] { CheckConditionEdit(); })) {
        frmConditions_.mmoConditions = editorBefore;
        return false;
    }
    const bool sameConditions = CheckConditionEdit();
    // The blank lines go from the conditions below; the empty variables beside them go too, so
    // that every later variable keeps its condition.
    DropBlankLinesBesideBlanks(frmConditions_.mmoConditions, frmConditions_.mmoCondVars);
    mmoConditions2.SetText(frmConditions_.mmoConditions.Text());
    if (sameConditions) {
        // Only the wording changed: the rules, merged and deleted ones too, keep their marks.
        mmoConditions2.DeleteLinesWhere(IsBlank);
    } else {
        BuildConditionMatrix(sgrConditions);
        sgrActions.SetColCount(sgrConditions.ColCount());
    }
    Recorder().MarkChanged();
    return true;
}

bool TfrmDecisionTable::EditActionDescriptions() {
    const TextList editorBefore = frmActions_.mmoActionDescs;
    frmActions_.mmoActionDescs.SetText(mmoActions2.Text());
    const auto check = [this] {
        sgrActions.CheckSize(sgrConditions.ColCount(), frmActions_.mmoActionDescs.Count());
    };
    if (!RunEditor(ModalForm::Actions, frmActions_.mmoActionDescs, frmActions_.mmoActionStatements,
                   check)) {
        frmActions_.mmoActionDescs = editorBefore;
        return false;
    }
    // As many actions as before: only their wording changed, the matrix stays as it is.
    const bool sameActions = frmActions_.mmoActionDescs.Count() == mmoActions2.Count() &&
                             mmoActions2.Count() == sgrActions.RowCount();
    check();
    mmoActions2.SetText(frmActions_.mmoActionDescs.Text());
    if (!sameActions) {
        sgrActions.SetSize(sgrConditions.ColCount(), mmoActions2.Count());
    }
    Recorder().MarkChanged();
    return true;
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
        Recorder().MarkChanged();
    };
    Recorder().RecordMark("typing", col, row, set);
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
        Recorder().MarkChanged();
    };
    Recorder().RecordDeleteRule("Delete rule", index, deleteRule);
}

} // namespace verilune
