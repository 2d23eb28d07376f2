// The main form's Edit and Help menus: the checks, Reduce, Reduce all and Minimize, Undo and
// Redo, the exports and the import; the window's life, the page buttons and the document's
// (File) stay in formMain.cpp.
#include "formMain.h"

#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "DialogFolder.h"
#include "StoppableWork.h"
#include "codegen/CodeGenerator.h"
#include "table/FormDecisionTable.h"
#include "table/IncompleteRules.h"
#include "table/PlanFile.h"
#include "table/ReduceAll.h"
#include "table/TableDraft.h"
#include "table/TableFindings.h"
#include "table/history/DocumentHistory.h"
#include "table/minimize/Minimize.h"
#include "units/UnitFileFunctions.h"

namespace verilune {

// Edit.

// The checks find off the GUI thread, reading the document only, and report on it.
void TfrmDecisionTableMain::CheckCompleteness1Click() {
    Contradiction found;
    platform_.RunLongWork("Checking the table...", false,
                          [&](WorkProgress&) { found = frmDecisionTable_.FindContradiction(); });
    platform_.ShowMessage(ReportConsistency(frmDecisionTable_, found));
}

void TfrmDecisionTableMain::CheckCompleteness2Click() {
    std::vector<int> incomplete;
    platform_.RunLongWork("Checking the table...", false, [&](WorkProgress&) {
        incomplete = IncompleteRules(frmDecisionTable_.sgrActions);
    });
    const std::string message = ReportCompleteness(frmDecisionTable_, std::move(incomplete));
    if (!message.empty()) {
        platform_.ShowMessage(message);
    }
}

bool TfrmDecisionTableMain::RunOnDraft(const std::string& status, bool stoppable,
                                       const DraftWork& work, std::optional<TableDraft>& draft) {
    return platform_.RunLongWork(status, stoppable, [&](WorkProgress& progress) {
        draft.emplace(frmDecisionTable_, frmConditions_, frmActions_);
        progress.Report(WorkProgress::UnknownFraction, {});
        work(draft->Table(), progress);
    });
}

void TfrmDecisionTableMain::TakeDraft(const std::string& step, TableDraft& draft) {
    // A draft the work left as it was changes nothing, and is no step.
    history_.RecordWholeIf(step, [&] {
        draft.MoveInto(frmDecisionTable_);
        return draft.Changed();
    });
}

void TfrmDecisionTableMain::Reduce1Click() {
    // While the page buttons are enabled no table has been built: the blank cells of the
    // start-up matrices are no rules to merge.
    if (pageButtonsEnabled_) {
        return;
    }
    std::optional<TableDraft> draft;
    // A pass cannot be stopped once it runs; a Cancel drops what it made.
    if (!RunOnDraft(
            "Reducing the table...", true,
            [](TfrmDecisionTable& table, WorkProgress&) { table.ReduceRules(); }, draft)) {
        return;
    }
    // A pass that merges nothing is no step.
    TakeDraft("Reduce", *draft);
}

void TfrmDecisionTableMain::ReduceAll1Click() {
    if (pageButtonsEnabled_) {
        return;
    }
    std::optional<TableDraft> draft;
    RunOnDraft(
        "Reducing the table...", true,
        [](TfrmDecisionTable& table, WorkProgress& progress) { ReduceAll(table, progress); },
        draft);
    // Stopped, the passes done stay done: one step, as a run to the end is.
    TakeDraft("Reduce all", *draft);
}

void TfrmDecisionTableMain::Minimize1Click() {
    if (pageButtonsEnabled_) {
        return;
    }
    std::optional<TableDraft> draft;
    MinimizeResult result;
    const bool ended = RunOnDraft(
        "Minimizing the table...", true,
        [&](TfrmDecisionTable& table, WorkProgress& progress) {
            MinimizeOptions options;
            options.progress = &progress;
            result = Minimize(table, options);
        },
        draft);
    // A Minimize cancelled changes nothing and tells nothing.
    if (!ended) {
        return;
    }
    TakeDraft("Minimize", *draft);
    platform_.ShowMessage(MinimizeMessage(result));
}

void TfrmDecisionTableMain::Undo1Click() {
    history_.Undo();
}

void TfrmDecisionTableMain::Redo1Click() {
    history_.Redo();
}

void TfrmDecisionTableMain::tohtml1Click() {
    OpenDialog1.defaultExt = "html";
    ReplaceExtension(OpenDialog1.fileName, "html");
    // The export writes the file it is given, so it chooses it as a save does: in a dialog that
    // takes a new name and asks before it replaces an existing file. What the dialog proposes
    // and remembers stays the shared open dialog's.
    OpenDialog1.folder = DialogFolder(CurrentFileName, MRUManager1);
    if (platform_.RunSaveDialog(OpenDialog1)) {
        // The exports only read the document; a stopped one writes nothing.
        RunStoppableWrite(platform_, "Exporting the table...", [this](WorkProgress& progress) {
            frmDecisionTable_.ExportHtml(OpenDialog1.fileName, progress);
        });
    }
}

namespace {

// The code export's file types that choose a form (see ExportCode).
constexpr int TreeFormFilter = 3;
constexpr int TableFormFilter = 4;

} // namespace

void TfrmDecisionTableMain::ExportCode(const Language& language) {
    // The table is checked, and its tree built, before the dialog asks for a file: a refused
    // table asks nothing, and neither does a stopped build. A large table's tree takes a while:
    // built off the window's thread, which it only reads.
    std::optional<const CodeGeneration> built;
    if (!RunStoppableWork(platform_, "Generating the code...", [&](WorkProgress& progress) {
            built.emplace(frmDecisionTable_, language, TreeOptions{}, CodeForm::Automatic,
                          progress);
        })) {
        return;
    }
    const CodeGeneration& generation = *built;
    CodeDialog.defaultExt = language.extension;
    // The two code forms are offered as further file types, after the usual two, which take the
    // form the tree's size calls for.
    const std::string pattern = "|*." + language.extension;
    CodeDialog.filter = language.name + " source" + pattern + "|All files|*.*";
    if (language.HasTableForm()) {
        CodeDialog.filter += "|" + language.name + " source, decision tree" + pattern + "|" +
                             language.name + " source, lookup table" + pattern;
    }
    CodeDialog.filterIndex = 1;
    CodeDialog.fileName = CurrentFileName;
    ReplaceExtension(CodeDialog.fileName, language.extension);
    CodeDialog.folder = DialogFolder(CurrentFileName, MRUManager1);
    // The save dialog asks before it replaces a file.
    if (platform_.RunSaveDialog(CodeDialog)) {
        const CodeForm form = CodeDialog.filterIndex == TreeFormFilter    ? CodeForm::Tree
                              : CodeDialog.filterIndex == TableFormFilter ? CodeForm::Table
                                                                          : CodeForm::Automatic;
        const bool other =
            form != CodeForm::Automatic && (form == CodeForm::Table) != generation.IsTableForm();
        // The exports only read the document; a stopped one writes nothing. The tree of the
        // other form is built first, and may be stopped as well.
        RunStoppableWrite(platform_, "Generating the code...", [&](WorkProgress& progress) {
            if (other) {
                CodeGeneration(frmDecisionTable_, language, TreeOptions{}, form, progress)
                    .WriteFile(CurrentFileName, CodeDialog.fileName, CodeDialog.fileName, progress);
            } else {
                generation.WriteFile(CurrentFileName, CodeDialog.fileName, CodeDialog.fileName,
                                     progress);
            }
        });
    }
}

void TfrmDecisionTableMain::fromcorvale1Click() {
    OpenDialog1.filter = PlanFilter;
    OpenDialog1.fileName.clear();
    if (!RunOpenDialog()) {
        return;
    }
    // Read and checked before New asks or clears anything: a plan that cannot be imported
    // leaves the document as it was.
    PlanFile plan;
    platform_.RunLongWork("Reading the plan...", false,
                          [&](WorkProgress&) { plan = ReadBttFile(OpenDialog1.fileName); });
    if (!NewDocument()) {
        return;
    }
    bbtDecisionTableClick();
    ImportPlan(std::move(plan), frmDecisionTable_, frmConditions_, frmActions_);
    // The imported table is where the history starts, unsaved: it is no file of ours.
    history_.Clear(false);
}

// Help.

void TfrmDecisionTableMain::About1Click() {
    platform_.ShowModal(ModalForm::About);
}

} // namespace verilune
