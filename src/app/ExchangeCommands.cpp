// The main form's commands that exchange tables with other tools: DMN models and CSV files.
#include <utility>

#include "DialogFolder.h"
#include "codegen/dmn/DmnExport.h"
#include "codegen/dmn/DmnImport.h"
#include "formMain.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/exchange/CsvTable.h"
#include "table/history/DocumentHistory.h"
#include "units/UnitFileFunctions.h"

namespace verilune {

namespace {

constexpr const char* ChooseTableQuestion =
    "The file holds several decision tables. Which one do you want to import?";

} // namespace

bool TfrmDecisionTableMain::RunExchangeDialog(bool save, const char* extension, const char* kind) {
    ExchangeDialog.defaultExt = extension;
    ExchangeDialog.filter = std::string(kind) + "|*." + extension + "|All files|*.*";
    ExchangeDialog.filterIndex = 1;
    ExchangeDialog.folder = DialogFolder(CurrentFileName, MRUManager1);
    if (save) {
        // Proposed after the table file, as the code exports do.
        ExchangeDialog.fileName = CurrentFileName;
        ReplaceExtension(ExchangeDialog.fileName, extension);
        return platform_.RunSaveDialog(ExchangeDialog);
    }
    ExchangeDialog.fileName.clear();
    return platform_.RunOpenDialog(ExchangeDialog);
}

bool TfrmDecisionTableMain::ShowImportedTable(ImportedTable table) {
    if (!NewDocument()) {
        return false;
    }
    PutImportedTable(std::move(table), frmDecisionTable_, frmConditions_, frmActions_);
    ShowPage(Page::Table);
    SetPageButtonsEnabled(false);
    // Untitled (New emptied the name) and unsaved: closing asks before it is dropped.
    history_.Clear(false);
    return true;
}

void TfrmDecisionTableMain::toDMN1Click() {
    // The save dialog asks before it replaces a file; a refused table writes nothing.
    if (RunExchangeDialog(true, "dmn", "DMN model")) {
        ExportDmn(frmDecisionTable_, CurrentFileName, ExchangeDialog.fileName);
    }
}

void TfrmDecisionTableMain::toCSV1Click() {
    if (RunExchangeDialog(true, "csv", "CSV file")) {
        ExportCsv(frmDecisionTable_, ExchangeDialog.fileName);
    }
}

void TfrmDecisionTableMain::fromDMN1Click() {
    if (!RunExchangeDialog(false, "dmn", "DMN model")) {
        return;
    }
    std::optional<DmnImport> imported =
        ReadDmnFile(ExchangeDialog.fileName, [this](const std::vector<std::string>& names) {
            return platform_.ChooseItem(ChooseTableQuestion, names);
        });
    if (!imported) {
        return;
    }
    // Told once the table is in, so that the user sees the rules the note speaks of.
    if (ShowImportedTable(std::move(imported->table)) && !imported->note.empty()) {
        platform_.ShowMessage(imported->note);
    }
}

void TfrmDecisionTableMain::fromCSV1Click() {
    if (RunExchangeDialog(false, "csv", "CSV file")) {
        ShowImportedTable(ReadCsvFile(ExchangeDialog.fileName));
    }
}

} // namespace verilune
