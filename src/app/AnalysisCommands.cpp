// Edit, Analyse and Add missing rules.
#include <optional>
#include <utility>
#include <vector>

#include "formMain.h"
#include "table/FormDecisionTable.h"
#include "table/TableDraft.h"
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
    // The analysis of a million rules takes a while: the rules are added to a draft, which the
    // document takes in one step. The analysis cannot be stopped part way; a Cancel drops the
    // draft and tells nothing.
    std::optional<TableDraft> draft;
    int added = 0;
    if (!RunOnDraft(
            "Adding the missing rules...", true,
            [&added](TfrmDecisionTable& table, WorkProgress&) { added = AddMissingRules(table); },
            draft)) {
        return;
    }
    history_.RecordWholeIf("Add missing rules", [&] {
        if (added == 0) {
            return false;
        }
        // The new rules are reported on the matrix the document takes, not the draft's.
        TfrmDecisionTable& table = draft->Table();
        std::vector<int> rules = table.Reported.Rules(table.sgrConditions);
        draft->MoveInto(frmDecisionTable_);
        frmDecisionTable_.Reported.Report(std::move(rules), frmDecisionTable_.sgrConditions);
        return true;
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
