// The main form's commands that exchange tables with other tools: DMN models and CSV files.
#include <utility>

#include "DialogFolder.h"
#include "StoppableWork.h"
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
    // Checked before the dialog asks for a file, as the code exports are: a refused table asks
    // nothing. The exports only read the document, so they run as long work the window watches;
    // a stopped one writes nothing.
    platform_.RunLongWork("Checking the table...", false, [this](WorkProgress&) {
        CheckDmnExport(frmDecisionTable_, CurrentFileName);
    });
    if (RunExchangeDialog(true, "dmn", "DMN model")) {
        RunStoppableWrite(platform_, "Exporting the table...", [this](WorkProgress& progress) {
            ExportDmn(frmDecisionTable_, CurrentFileName, ExchangeDialog.fileName, progress);
        });
    }
}

void TfrmDecisionTableMain::toCSV1Click() {
    if (RunExchangeDialog(true, "csv", "CSV file")) {
        RunStoppableWrite(platform_, "Exporting the table...", [this](WorkProgress& progress) {
            ExportCsv(frmDecisionTable_, ExchangeDialog.fileName, progress);
        });
    }
}

void TfrmDecisionTableMain::fromDMN1Click() {
    if (!RunExchangeDialog(false, "dmn", "DMN model")) {
        return;
    }
    // The file is read off the window's thread, which alone may ask: a model of several tables
    // is read once for their names, and the chosen one read after the question.
    const std::string fileName = ExchangeDialog.fileName;
    std::optional<DmnImport> imported;
    std::vector<std::string> names;
    const auto read = [&](const ChooseDecisionTable& choose) {
        platform_.RunLongWork("Reading the model...", false,
                              [&](WorkProgress&) { imported = ReadDmnFile(fileName, choose); });
    };
    read([&names](const std::vector<std::string>& offered) {
        names = offered;
        return std::optional<std::size_t>();
    });
    if (!names.empty()) {
        const std::optional<std::size_t> chosen = platform_.ChooseItem(ChooseTableQuestion, names);
        if (!chosen) {
            return;
        }
        read([chosen](const std::vector<std::string>&) { return chosen; });
    }
    if (!imported) {
        return;
    }
    // Told once the table is in, so that the user sees the rules the note speaks of.
    if (ShowImportedTable(std::move(imported->table)) && !imported->note.empty()) {
        platform_.ShowMessage(imported->note);
    }
}

void TfrmDecisionTableMain::fromCSV1Click() {
    if (!RunExchangeDialog(false, "csv", "CSV file")) {
        return;
    }
    std::optional<ImportedTable> imported;
    platform_.RunLongWork("Reading the file...", false,
                          [&](WorkProgress&) { imported = ReadCsvFile(ExchangeDialog.fileName); });
    ShowImportedTable(std::move(*imported));
}

} // namespace verilune
