/*
 * Runs each command through Run, which hands it to the main form's Dispatch and returns whether it
 * succeeded. Commands that need a dialog answered first leave the file or decision name in
 * platform_, so the answer must be set before Run. The commands share forms_, so a table that one
 * command opens or changes is what the next one works on. platform_ is declared before forms_,
 * which is built on it.
 */
#include "Session.h"

#include "codegen/dmn/DmnExport.h"
#include "print/OffscreenGraphics.h"
#include "print/PdfExport.h"
#include "table/ReduceAll.h"
#include "table/analysis/Analyse.h"
#include "table/analysis/MissingRules.h"

namespace verilune::cli {

// The About box is never shown here, so it is given no version to show.
Session::Session() : forms_(platform_, std::nullopt) {}

bool Session::Run(const std::function<void()>& command) {
    return forms_.frmDecisionTableMain.Dispatch(command);
}

bool Session::RunWithFile(const std::string& fileName, void (TfrmDecisionTableMain::*command)()) {
    platform_.ChooseFile(fileName);
    return Run([this, command] { (forms_.frmDecisionTableMain.*command)(); });
}

// OpenNamedFile takes the name directly, so no answer is left in platform_ for a dialog.
bool Session::Open(const std::string& fileName) {
    return Run([this, &fileName] { forms_.frmDecisionTableMain.OpenNamedFile(fileName); });
}

bool Session::ImportPlan(const std::string& fileName) {
    return RunWithFile(fileName, &TfrmDecisionTableMain::fromcorvale1Click);
}

bool Session::SaveAs(const std::string& fileName) {
    return RunWithFile(fileName, &TfrmDecisionTableMain::Saveas1Click);
}

bool Session::ExportHtml(const std::string& fileName) {
    return RunWithFile(fileName, &TfrmDecisionTableMain::tohtml1Click);
}

bool Session::ExportDmn(const std::string& fileName) {
    return RunWithFile(fileName, &TfrmDecisionTableMain::toDMN1Click);
}

bool Session::CheckDmnExport() {
    // The verilune:: prefix picks the free function; the plain name would find this method.
    return Run(
        [this] { verilune::CheckDmnExport(Table(), forms_.frmDecisionTableMain.CurrentFileName); });
}

bool Session::ExportCsv(const std::string& fileName) {
    return RunWithFile(fileName, &TfrmDecisionTableMain::toCSV1Click);
}

bool Session::ImportDmn(const std::string& fileName, const std::string& decision) {
    // Set on every import, even to an empty name, so a decision that an earlier import left unused
    // cannot answer this one.
    platform_.ChooseDecision(decision);
    return RunWithFile(fileName, &TfrmDecisionTableMain::fromDMN1Click);
}

bool Session::ImportCsv(const std::string& fileName) {
    return RunWithFile(fileName, &TfrmDecisionTableMain::fromCSV1Click);
}

bool Session::ExportPdf(const std::string& fileName) {
    // Qt's graphics only for this command: the others start no application object.
    const OffscreenGraphics graphics;
    return Run([this, &fileName] {
        ExportTablePdf(forms_.frmDecisionTable, forms_.frmDecisionTableMain.CurrentFileName,
                       fileName);
    });
}

bool Session::ExportCode(const Language& language, const std::string& fileName) {
    platform_.ChooseFile(fileName);
    return Run([this, &language] { forms_.frmDecisionTableMain.ExportCode(language); });
}

bool Session::ReduceAll() {
    return Run([this] { verilune::ReduceAll(forms_.frmDecisionTable); });
}

bool Session::Minimize(const MinimizeOptions& options, MinimizeResult& result) {
    // If Minimize throws, the assignment is not reached and result keeps what the caller put in
    // it; the same goes for findings and added below.
    return Run([&] { result = verilune::Minimize(forms_.frmDecisionTable, options); });
}

bool Session::Analyse(std::optional<Findings>& findings) {
    return Run([&] { findings = verilune::Analyse(forms_.frmDecisionTable); });
}

bool Session::AddMissingRules(int& added) {
    return Run([&] { added = verilune::AddMissingRules(forms_.frmDecisionTable); });
}

bool Session::Reduce(bool& merged) {
    // Every merge removes a rule, so a pass merged when the table has fewer rules after it.
    const int rulesBefore = Table().sgrConditions.ColCount();
    const bool succeeded = Run([this] { forms_.frmDecisionTableMain.Reduce1Click(); });
    // Going from 8 rules to 6 sets merged to true. It is also set when the command failed, from
    // the table as it then stands.
    merged = Table().sgrConditions.ColCount() < rulesBefore;
    return succeeded;
}

} // namespace verilune::cli
