#include "formMain.h"

#include <new>
#include <utility>

#include "DialogFolder.h"
#include "DocumentCopy.h"
#include "StoppableWork.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFileReading.h"
#include "table/TableFromPages.h"
#include "table/history/DocumentHistory.h"

namespace verilune {

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

TfrmDecisionTableMain::TfrmDecisionTableMain(Platform& platform, TfrmDecisionTable& table,
                                             TfrmConditions& conditions, TfrmActions& actions,
                                             DocumentHistory& history)
    : platform_(platform), frmDecisionTable_(table), frmConditions_(conditions),
      frmActions_(actions), history_(history), recoveryFile_(platform) {}

bool TfrmDecisionTableMain::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::bad_alloc&) {
        platform_.ShowError(ErrorBoxText("Out of memory"));
    } catch (const std::exception& error) {
        platform_.ShowError(ErrorBoxText(error.what()));
    }
    return false;
}

// The window's life.

void TfrmDecisionTableMain::FormCreate() {
    RegIni = platform_.OpenSettings(SettingsKey);
    if (RegIni) {
        MRUManager1.LoadFromIni(*RegIni, RecentSection);
    }
}

void TfrmDecisionTableMain::FormActivate() {
    // The window becomes active again after every modal box and every other application; only
    // the first activation, at start, chooses the page.
    if (activated_) {
        return;
    }
    activated_ = true;
    bbtConditionsClick();
    OfferRecovery();
}

void TfrmDecisionTableMain::FormCloseQuery(bool& CanClose) {
    if (!frmDecisionTable_.Modified()) {
        return;
    }
    switch (platform_.AskSaveQuestion(SavePromptText)) {
    case SaveAnswer::Yes:
        // Until the table has been written the caller must not drop it: a cancelled save dialog
        // or a failed save stops the caller.
        CanClose = false;
        CanClose = Save();
        break;
    case SaveAnswer::No:
        break;
    case SaveAnswer::Cancel:
        CanClose = false;
        break;
    }
}

void TfrmDecisionTableMain::FormDestroy() {
    // The user has closed the program through the save prompt: a restored document has been
    // saved or given up. A document kept as the program was ended stays for the next start.
    recoveryFile_.ReleaseRestored();
    // Released whether or not the list could be written.
    const std::unique_ptr<SettingsStore> settings = std::move(RegIni);
    if (settings) {
        MRUManager1.SaveToIni(*settings, RecentSection);
    }
}

// The page buttons.

void TfrmDecisionTableMain::ShowPage(Page page) {
    activePage_ = page;
    platform_.ShowPage(page);
}

void TfrmDecisionTableMain::SetPageButtonsEnabled(bool enabled) {
    pageButtonsEnabled_ = enabled;
    platform_.SetPageButtonsEnabled(enabled);
}

// Showing the conditions or actions page leaves its editor copy alone: while the page buttons
// are enabled the table copy is empty, so copying it over would only erase what was typed.
void TfrmDecisionTableMain::bbtConditionsClick() {
    ShowPage(Page::Conditions);
}

void TfrmDecisionTableMain::bbtActionsClick() {
    ShowPage(Page::Actions);
}

void TfrmDecisionTableMain::bbtDecisionTableClick() {
    // A table that cannot be built leaves the user on the page with what was typed. Built on a
    // draft, as a million rules take a moment; the build cannot be stopped part way.
    std::optional<TableDraft> draft;
    RunOnDraft(
        "Building the table...", false,
        [this](TfrmDecisionTable& table, WorkProgress&) {
            BuildTableFromPages(table, frmConditions_, frmActions_);
        },
        draft);
    history_.RecordBuild("DecisionTable", [&] { draft->MoveInto(frmDecisionTable_); });
    ShowPage(Page::Table);
    SetPageButtonsEnabled(false);
}

// File.

bool TfrmDecisionTableMain::SavePromptAllows() {
    bool canClose = true;
    FormCloseQuery(canClose);
    // The document goes now, saved or given up: a recovery file it was restored from has served.
    if (canClose) {
        recoveryFile_.Release();
    }
    return canClose;
}

namespace {

void AskForTableFile(FileDialogSettings& dialog) {
    dialog.defaultExt = "dtf";
    dialog.filter = TfrmDecisionTableMain::TableFilter;
}

} // namespace

bool TfrmDecisionTableMain::RunOpenDialog() {
    OpenDialog1.folder = DialogFolder(CurrentFileName, MRUManager1);
    return platform_.RunOpenDialog(OpenDialog1);
}

bool TfrmDecisionTableMain::RunSaveDialog() {
    SaveDialog1.folder = DialogFolder(CurrentFileName, MRUManager1);
    return platform_.RunSaveDialog(SaveDialog1);
}

bool TfrmDecisionTableMain::Save() {
    if (!CurrentFileName.empty()) {
        return SaveDocument(CurrentFileName);
    }
    AskForTableFile(SaveDialog1);
    if (!RunSaveDialog()) {
        return false;
    }
    // A failed save keeps the chosen name; a stopped one leaves the document untitled.
    CurrentFileName = SaveDialog1.fileName;
    if (!SaveDocument(CurrentFileName)) {
        CurrentFileName.clear();
        return false;
    }
    return true;
}

bool TfrmDecisionTableMain::SaveDocument(const std::string& fileName) {
    if (!RunStoppableWrite(platform_, "Saving the table...",
                           [&](WorkProgress& progress) { WriteDocument(fileName, progress); })) {
        return false;
    }
    // The file is written: nothing from here on may report the save as failed.
    history_.MarkSaved();
    recoveryFile_.Release();
    return true;
}

void TfrmDecisionTableMain::WriteDocument(const std::string& fileName,
                                          WorkProgress& progress) const {
    // While the page buttons are enabled no table has been built: what the user typed lives on
    // the pages alone.
    WriteDocumentFile(frmDecisionTable_, frmConditions_, frmActions_, !pageButtonsEnabled_,
                      fileName, progress);
}

void TfrmDecisionTableMain::S1Click() {
    Save();
}

void TfrmDecisionTableMain::Saveas1Click() {
    AskForTableFile(SaveDialog1);
    if (!RunSaveDialog()) {
        return;
    }
    // A failed save keeps the chosen name; a stopped one changes nothing.
    const std::string before = CurrentFileName;
    CurrentFileName = SaveDialog1.fileName;
    if (!SaveDocument(CurrentFileName)) {
        CurrentFileName = before;
        return;
    }
    // Listing the file is not part of saving it: out of memory here, the list goes without it.
    try {
        MRUManager1.Add(CurrentFileName);
    } catch (const std::bad_alloc&) {
    }
}

bool TfrmDecisionTableMain::NewDocument() {
    if (!SavePromptAllows()) {
        return false;
    }
    SetPageButtonsEnabled(true);
    frmConditions_.ClearConditions();
    frmActions_.ClearActions();
    // Starts the history over, at a saved state.
    frmDecisionTable_.ClearTable();
    bbtConditionsClick();
    CurrentFileName.clear();
    return true;
}

void TfrmDecisionTableMain::New1Click() {
    NewDocument();
}

void TfrmDecisionTableMain::OpenTable(const std::string& fileName) {
    // The build from the pages that comes before the load leaves no trace once the file is read
    // (the load replaces every list and cell it makes), so it is left out: conditions typed on a
    // page can then never stop a file from opening. The load changes nothing of the document
    // unless it succeeds, so a file that cannot be read leaves everything as it was. Read in, the
    // document starts its history over at the saved state.
    if (!ReadIntoDocument(fileName)) {
        return;
    }
    ShowPage(Page::Table);
    SetPageButtonsEnabled(false);
    CurrentFileName = fileName;
    MRUManager1.Add(fileName);
}

bool TfrmDecisionTableMain::ReadIntoDocument(const std::string& fileName) {
    std::optional<table_file::TableFileContent> content;
    // Reading cannot be stopped part way; a Cancel drops what was read.
    if (!platform_.RunLongWork("Opening the table...", true, [&](WorkProgress&) {
            content.emplace(TfrmDecisionTable::ReadTable(fileName));
        })) {
        return false;
    }
    frmDecisionTable_.TakeTable(std::move(*content));
    return true;
}

void TfrmDecisionTableMain::Open1Click() {
    OpenDialog1.defaultExt = "dtf";
    if (RunOpenDialog()) {
        OpenChosenFile();
    }
}

void TfrmDecisionTableMain::OpenNamedFile(const std::string& fileName) {
    OpenDialog1.defaultExt = "dtf";
    OpenDialog1.fileName = fileName;
    OpenChosenFile();
}

void TfrmDecisionTableMain::OpenChosenFile() {
    const std::string fileName = OpenDialog1.fileName;
    // Asked only now, so that the user can still back out after seeing the file chosen; saving
    // first also means that reopening the current file reads what was just saved.
    if (!SavePromptAllows()) {
        return;
    }
    OpenTable(fileName);
}

void TfrmDecisionTableMain::MRUManager1Click(std::string RecentName) {
    if (!SavePromptAllows()) {
        return;
    }
    OpenTable(RecentName);
}

void TfrmDecisionTableMain::Exit1Click() {
    platform_.CloseMainWindow();
}

// The recovery file.

void TfrmDecisionTableMain::OfferRecovery() {
    const std::string fileName = recoveryFile_.Offer(RestoreQuestion);
    // A file that cannot be read stays where it is for the user to rescue, and is offered again.
    if (!fileName.empty() && RestoreRecovery(fileName)) {
        recoveryFile_.Restored();
    }
    // Told now rather than found out at a crash.
    const std::string problem = recoveryFile_.Prepare();
    if (!problem.empty()) {
        platform_.ShowError(std::string(RecoveryProblem) + problem);
    }
}

bool TfrmDecisionTableMain::RestoreRecovery(const std::string& fileName) {
    // Offered at start, over the start-up document, which holds nothing to lose.
    if (!ReadIntoDocument(fileName)) {
        return false;
    }
    ShowPage(Page::Table);
    SetPageButtonsEnabled(false);
    // The kept table is unsaved work of unknown origin: the recovery file holds no name, and the
    // file it once came from may have changed since. It comes back untitled, so that Save asks
    // where it goes, and modified, so that closing asks too.
    CurrentFileName.clear();
    history_.Clear(false);
    return true;
}

bool TfrmDecisionTableMain::KeepForRecovery() noexcept {
    if (!frmDecisionTable_.Modified()) {
        return true;
    }
    return recoveryFile_.Keep([this](const std::string& fileName) {
        // Written at once: the program is ending.
        UnwatchedWork unwatched;
        WriteDocumentFile(frmDecisionTable_, frmConditions_, frmActions_, !pageButtonsEnabled_,
                          fileName, unwatched, TfrmDecisionTable::FileKind::PrivateFile);
    });
}

std::unique_ptr<TfrmDecisionTableMain::RecoveryCopy>
TfrmDecisionTableMain::TakeRecoveryCopy() const {
    if (!frmDecisionTable_.Modified()) {
        return nullptr;
    }
    return std::make_unique<RecoveryCopy>(frmDecisionTable_, frmConditions_, frmActions_,
                                          !pageButtonsEnabled_, recoveryFile_.Generation());
}

void TfrmDecisionTableMain::ReportRecoveryFailure() {
    const std::string fileName = recoveryFile_.OwnFileName();
    platform_.ShowError(std::string(RecoveryProblem) +
                        (fileName.empty() ? "there is no place for it"
                                          : "the file " + fileName + " cannot be written"));
}

bool TfrmDecisionTableMain::WriteRecoveryCopy(const RecoveryCopy& copy) noexcept {
    return recoveryFile_.Write(
        [&copy](const std::string& fileName) { copy.document.WriteRecoveryFile(fileName); },
        copy.generation);
}

void TfrmDecisionTableMain::PageTextTyped() {
    history_.MarkUnrecordedChange();
}

} // namespace verilune
