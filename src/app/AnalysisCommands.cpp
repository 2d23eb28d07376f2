// Edit, Analyse and Add missing rules.
#include <optional>
#include <utility>

#include "formMain.h"
#include "table/FormDecisionTable.h"
#include "table/analysis/Analyse.h"
#include "table/analysis/MissingRules.h"
#include "table/history/DocumentHistory.h"

namespace verilune {

void TfrmDecisionTableMain::Analyse1Click() {
    // While the page buttons are enabled no table has been built.
    if (pageButtonsEnabled_) {
        return;
    }
    std::optional<Findings> findings;
    // The analysis only reads the document, so it may run while the window paints.
    platform_.RunLongWork("Analysing the table...", false,
                          [&](WorkProgress&) { findings = Analyse(frmDecisionTable_); });
    if (findings) {
        const std::size_t count = findings->Count();
        Analysis.Show(std::move(*findings), frmDecisionTable_);
        statusMessage_ = count == 0 ? "Analyse found nothing."
                                    : "Analyse: " + std::to_string(count) +
                                          (count == 1 ? " finding." : " findings.");
    }
}

void TfrmDecisionTableMain::AddMissingRules1Click() {
    if (pageButtonsEnabled_) {
        return;
    }
    int added = 0;
    history_.RecordWholeIf("Add missing rules", [&] {
        added = AddMissingRules(frmDecisionTable_);
        return added > 0;
    });
    statusMessage_ = added == 0 ? "The table is complete: no rules are missing."
                                : "Added " + std::to_string(added) +
                                      (added == 1 ? " rule" : " rules") + " to mark.";
}

void TfrmDecisionTableMain::SelectFinding(std::size_t finding) {
    Analysis.Select(finding, frmDecisionTable_);
}

std::string TfrmDecisionTableMain::TakeStatusMessage() {
    return std::exchange(statusMessage_, std::string());
}

} // namespace verilune
