#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FindingSteps.h"
#include "ModalFormHost.h"
#include "ReportedRules.h"
#include "UnrecordedEdits.h"
#include "reduction/Contradiction.h"
#include "units/StringGrid.h"
#include "units/TextList.h"

namespace verilune {

namespace table_file {
struct TableFileContent;
}

class WorkProgress;
class FileReadCalls;
class TfrmActions;
class TfrmConditions;

// The table page and the decision table document it owns: the table copies of the
// descriptions, the condition matrix (one row per condition, one column per rule) and the action
// matrix (one row per action). The variables and statements stay on the conditions and actions
// pages, which the file operations read and fill. Whether the document is modified is its
// recorder's to say: the history's while one records the page, else the page's own.
class TfrmDecisionTable {
public:
    static constexpr const char* Caption = "DecisionTable";
    // 2^20 rules; beyond that a table neither fits the grids nor stays usable.
    static constexpr int MaxConditions = 20;

    TfrmDecisionTable(TfrmConditions& conditions, TfrmActions& actions);
    // With a modal-form host the double-click edits show the conditions and actions pages as
    // modal editors (TableEditing.cpp); without one, as the document alone is used by the file and
    // analysis code, an edit goes on as if its editor had been closed at once.
    TfrmDecisionTable(TfrmConditions& conditions, TfrmActions& actions, ModalFormHost& modalForms);
    // One document, which its history points at.
    TfrmDecisionTable(const TfrmDecisionTable&) = delete;
    TfrmDecisionTable& operator=(const TfrmDecisionTable&) = delete;

    // While a history is attached (DocumentHistory attaches itself for its lifetime), every edit
    // of the table page (a typed mark, Delete rule, the double-click edits) is recorded as a step
    // that Undo takes back, and the history says whether the document is modified.
    void AttachHistory(EditRecorder& history) { history_ = &history; }
    // A history that is no longer attached (another took its place) detaches nothing.
    void DetachHistory(const EditRecorder& history) {
        if (history_ == &history) {
            history_ = nullptr;
        }
    }

    // Whether the document differs from its file. Only the recorder keeps it: the page's commands,
    // and work done on the document, tell it what they did.
    bool Modified() const { return Recorder().Modified(); }
    // The running command changed the document (see EditRecorder::MarkChanged).
    void MarkChanged() { Recorder().MarkChanged(); }
    // The document was written to its file: its present state is the saved one.
    void MarkSaved() { Recorder().MarkSaved(); }

    TextList mmoConditions2;
    TextList mmoActions2;
    StringGrid sgrConditions{5, 5};
    StringGrid sgrActions{5, 5};

    // Building and clearing the document.
    void SetConditionTexts(const TextList& source);
    void SetActionTexts(const TextList& source);
    void BuildConditionMatrix(StringGrid& matrix);
    void ResetActionMatrix(StringGrid& matrix);
    void ClearTable();
    // The number of conditions that descriptions give once their blank lines are dropped; more
    // than MaxConditions are refused, so that a command can stop before it has changed anything.
    static int ConditionCount(const TextList& descriptions);
    // The line count of the table copy that SetConditionTexts or SetActionTexts makes of source.
    static int TableCopyCount(const TextList& source);

    // The consistency and completeness checks and the rule reduction (TableAnalysis.cpp). The
    // checks return the text the main window shows; an empty text means no message.
    using Column = std::vector<std::string>; // a column's cell texts, row 0 first
    static int FirstDifference(const Column& first, const Column& second);
    static int CountDifferences(const Column& first, const Column& second);
    Contradiction FindContradiction() const;
    std::string CheckConsistency() const;
    std::string ListIncompleteRules() const;
    // What the last check reported, for the page to select and step through (TableFindings.h).
    ReportedRules Reported;
    // The same rules as ranges, for Next and Previous finding to step through.
    FindingSteps Steps;

    void ReduceRules();
    void MergeRules(StringGrid& conditions, StringGrid& actions, int a, int b);

    // The variables and statements, kept on the conditions and actions pages; the code generator
    // reads them beside the table copies.
    const TextList& ConditionVariables() const;
    const TextList& ActionStatements() const;

    // The table file, the HTML export and the plan file import (a source file each).
    void SaveTable(const std::string& fileName);
    void LoadTable(const std::string& fileName);
    // The same through the given system calls, which the tests use to make reads fail.
    void LoadTable(const std::string& fileName, const FileReadCalls& calls);
    // Both in two steps, for long work off the GUI thread. The file written from the document
    // without changing it, each matrix row reported, and given up before it replaces the file
    // when a stop is asked for (WorkStopped); SaveTable then marks the document saved. The file
    // read whole without touching the document, then taken in without a copy or a failure, as a
    // document at its saved state.
    // A private file is the program's own (the recovery file): see units/PrivateFiles.h.
    enum class FileKind { UsersFile, PrivateFile };
    void WriteTable(const std::string& fileName, WorkProgress& progress,
                    FileKind kind = FileKind::UsersFile) const;
    static table_file::TableFileContent ReadTable(const std::string& fileName);
    void TakeTable(table_file::TableFileContent&& content);
    // The HTML export, written from the document without changing it; with a progress, each
    // cell reported and the file left as it was when a stop is asked for (WorkStopped).
    void ExportHtml(const std::string& fileName) const;
    void ExportHtml(const std::string& fileName, WorkProgress& progress) const;
    void ImportBttFile(const std::string& fileName);

    // Editing on the table page (TableEditing.cpp). A widget forwards a double-click on a
    // description box, a character typed into the action matrix, a change of either matrix's
    // first visible cell (after setting that matrix's LeftCol) and the pop-up's "Delete rule"
    // through the main form's Dispatch, then redraws both matrices.
    void mmoConditions2DblClick();
    void mmoActions2DblClick();
    void sgrActionsKeyPress(char Key);
    // Delete or Backspace in the action matrix: the current cell goes back to "-", what a build
    // puts into an unmarked cell. Only the current cell, as with typing.
    void ClearCurrentMark();
    void sgrConditionsTopLeftChanged();
    void sgrActionsTopLeftChanged();
    void Deleterule1Click();

private:
    // True when the edited condition descriptions count as many conditions as the matrix has
    // rows and the descriptions had: the edit then changes the wording only.
    bool KeepsConditionRows(const TextList& edited) const;
    // Refuses more than MaxConditions conditions before anything of the document changes.
    static void CheckConditionCount(int conditions);

    TfrmConditions& frmConditions_;
    TfrmActions& frmActions_;
    // Runs an edit of the page as one step of the history, or as it is without one.
    void RecordWhole(const std::string& name, const std::function<void()>& edit);
    void RecordWholeIf(const std::string& name, const std::function<bool()>& edit);
    // The double-click edits; false when the user cancelled the editor, which leaves the
    // document, the editor's lists among it, as it was.
    bool EditConditionDescriptions();
    bool EditActionDescriptions();
    // Throws the refusal of the conditions typed in the editor; true when they keep the rows.
    bool CheckConditionEdit() const;
    // Runs the modal editor of `typed` and the list beside it, which a cancel gives back.
    bool RunEditor(ModalForm form, TextList& typed, TextList& beside,
                   const std::function<void()>& check);
    // The current cell of the action matrix takes the mark, as one step of the history.
    void SetCurrentMark(std::string_view mark);

    ModalFormHost* modalForms_ = nullptr;
    // The history, or the recorder of a page used without one.
    EditRecorder& Recorder() {
        return history_ != nullptr ? *history_ : static_cast<EditRecorder&>(unrecorded_);
    }
    const EditRecorder& Recorder() const {
        return history_ != nullptr ? *history_ : static_cast<const EditRecorder&>(unrecorded_);
    }
    EditRecorder* history_ = nullptr;
    UnrecordedEdits unrecorded_;
};

} // namespace verilune
