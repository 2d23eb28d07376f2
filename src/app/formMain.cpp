#include "formMain.h"

#include <new>
#include <utility>

#include "DialogFolder.h"
#include "codegen/CodeGenerator.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "units/UnitFileFunctions.h"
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
    table.SetConditionTexts(conditions.mmoConditions);
    table.SetActionTexts(actions.mmoActionDescs);
    table.BuildConditionMatrix(table.sgrConditions);
    if (IsMatrixBlank(table.sgrActions)) {
        table.ResetActionMatrix(table.sgrActions);
    }
}

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

TfrmDecisionTableMain::TfrmDecisionTableMain(Platform& platform, TfrmDecisionTable& table,
                                             TfrmConditions& conditions, TfrmActions& actions)
    : platform_(platform), frmDecisionTable_(table), frmConditions_(conditions),
      frmActions_(actions) {}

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
}

void TfrmDecisionTableMain::FormCloseQuery(bool& CanClose) {
    if (!frmDecisionTable_.Modified) {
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
    // Too many conditions leave the user on the page with what was typed.
    TfrmDecisionTable::CheckConditionDescriptions(frmConditions_.mmoConditions);
    ShowPage(Page::Table);
    BuildTableFromPages(frmDecisionTable_, frmConditions_, frmActions_);
    SetPageButtonsEnabled(false);
}

// File.

bool TfrmDecisionTableMain::SavePromptAllows() {
    bool canClose = true;
    FormCloseQuery(canClose);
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
    if (CurrentFileName.empty()) {
        AskForTableFile(SaveDialog1);
        if (!RunSaveDialog()) {
            return false;
        }
        CurrentFileName = SaveDialog1.fileName;
    }
    frmDecisionTable_.SaveTable(CurrentFileName);
    return true;
}

void TfrmDecisionTableMain::S1Click() {
    Save();
}

void TfrmDecisionTableMain::Saveas1Click() {
    AskForTableFile(SaveDialog1);
    if (!RunSaveDialog()) {
        return;
    }
    CurrentFileName = SaveDialog1.fileName;
    frmDecisionTable_.SaveTable(CurrentFileName);
    MRUManager1.Add(CurrentFileName);
}

bool TfrmDecisionTableMain::NewDocument() {
    if (!SavePromptAllows()) {
        return false;
    }
    SetPageButtonsEnabled(true);
    frmConditions_.ClearConditions();
    frmActions_.ClearActions();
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
    // unless it succeeds, so a file that cannot be read leaves everything as it was.
    frmDecisionTable_.LoadTable(fileName);
    ShowPage(Page::Table);
    SetPageButtonsEnabled(false);
    CurrentFileName = fileName;
    MRUManager1.Add(fileName);
}

void TfrmDecisionTableMain::Open1Click() {
    OpenDialog1.defaultExt = "dtf";
    if (!RunOpenDialog()) {
        return;
    }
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

// Edit.

void TfrmDecisionTableMain::CheckCompleteness1Click() {
    platform_.ShowMessage(frmDecisionTable_.ReportConsistency());
}

void TfrmDecisionTableMain::CheckCompleteness2Click() {
    const std::string message = frmDecisionTable_.ReportCompleteness();
    if (!message.empty()) {
        platform_.ShowMessage(message);
    }
}

void TfrmDecisionTableMain::Reduce1Click() {
    frmDecisionTable_.ReduceRules();
}

void TfrmDecisionTableMain::tohtml1Click() {
    OpenDialog1.defaultExt = "html";
    ReplaceExtension(OpenDialog1.fileName, "html");
    if (RunOpenDialog()) {
        frmDecisionTable_.ExportHtml(OpenDialog1.fileName);
    }
}

void TfrmDecisionTableMain::ExportCode(const std::string& languageName) {
    const Language& language = *FindLanguage(languageName);
    CodeDialog.defaultExt = language.extension;
    CodeDialog.filter = language.name + " source|*." + language.extension + "|All files|*.*";
    CodeDialog.filterIndex = 1;
    CodeDialog.fileName = CurrentFileName;
    ReplaceExtension(CodeDialog.fileName, language.extension);
    // The save dialog asks before it replaces a file; a refused table writes nothing.
    if (platform_.RunSaveDialog(CodeDialog)) {
        GenerateCode(frmDecisionTable_, language, CurrentFileName, CodeDialog.fileName);
    }
}

void TfrmDecisionTableMain::toC1Click() {
    ExportCode("C");
}

void TfrmDecisionTableMain::toJava1Click() {
    ExportCode("Java");
}

void TfrmDecisionTableMain::toPython1Click() {
    ExportCode("Python");
}

void TfrmDecisionTableMain::toJavaScript1Click() {
    ExportCode("JavaScript");
}

void TfrmDecisionTableMain::fromcorvale1Click() {
    OpenDialog1.filter = PlanFilter;
    OpenDialog1.fileName.clear();
    if (!RunOpenDialog()) {
        return;
    }
    const std::string fileName = OpenDialog1.fileName;
    if (!NewDocument()) {
        return;
    }
    bbtDecisionTableClick();
    frmDecisionTable_.ImportBttFile(fileName);
}

// Help.

void TfrmDecisionTableMain::About1Click() {
    platform_.ShowModal(ModalForm::About);
}

} // namespace verilune
