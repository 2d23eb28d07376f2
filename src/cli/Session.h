#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessPlatform.h"
#include "app/Forms.h"
#include "table/analysis/Findings.h"
#include "table/minimize/Minimize.h"

namespace verilune::cli {

// The program's forms as a fresh start of the program has them, driven through the menu
// commands: what the command line reads and writes goes through exactly the code the menus run.
// Each command returns false when it ended in an error; the error box's text is then in
// TakeErrors().
class Session {
public:
    Session();

    bool Open(const std::string& fileName);
    bool ImportPlan(const std::string& fileName);
    bool SaveAs(const std::string& fileName);
    bool ExportHtml(const std::string& fileName);
    bool ExportDmn(const std::string& fileName);
    // The DMN export's checks alone, so that a refused table is reported after its own file.
    bool CheckDmnExport();
    bool ExportCsv(const std::string& fileName);
    // File, Export to PDF: the table's printed pages.
    bool ExportPdf(const std::string& fileName);
    // Edit, Import, from DMN; of several decision tables, the one of the decision named (none:
    // a file of several is refused).
    bool ImportDmn(const std::string& fileName, const std::string& decision = {});
    bool ImportCsv(const std::string& fileName);
    // Edit, Export, to the language (one of Languages()).
    bool ExportCode(const Language& language, const std::string& fileName);
    // One Reduce pass; merged tells whether it merged any rules.
    bool Reduce(bool& merged);
    // Reduce passes until one merges nothing.
    bool ReduceAll();
    // Edit, Minimize, within the options' time limit; result tells what it did.
    bool Minimize(const MinimizeOptions& options, MinimizeResult& result);
    // Edit, Analyse: every finding of the table.
    bool Analyse(std::optional<Findings>& findings);
    // Edit, Add missing rules; added tells how many rules it added.
    bool AddMissingRules(int& added);

    const TfrmDecisionTable& Table() const { return forms_.frmDecisionTable; }
    // The error box's texts of the commands that failed, in order; taking them empties the record.
    std::vector<std::string> TakeErrors() { return platform_.TakeErrors(); }
    // The message box's texts of the commands that showed one, in order (the FIRST import's
    // note); taking them empties the record.
    std::vector<std::string> TakeMessages() { return platform_.TakeMessages(); }

private:
    bool Run(const std::function<void()>& command);
    // A menu command whose file dialog is answered with the file.
    bool RunWithFile(const std::string& fileName, void (TfrmDecisionTableMain::*command)());

    HeadlessPlatform platform_;
    Forms forms_;
};

} // namespace verilune::cli
