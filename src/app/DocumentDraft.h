#pragma once

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune {

// A copy of the whole document (the lists of the three pages, both matrices with every stored
// cell, Modified) on which a command tries out work that can fail part way, such as reading a
// file. The live pages take the draft's state only once the work has succeeded, so a failure
// leaves them exactly as they were.
class DocumentDraft {
public:
    DocumentDraft(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                  const TfrmActions& actions);
    DocumentDraft(const DocumentDraft&) = delete;
    DocumentDraft& operator=(const DocumentDraft&) = delete;

    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable frmDecisionTable{frmConditions, frmActions};

    // Moves the draft's state into the live pages; the draft is spent afterwards.
    void CommitTo(TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions);
};

} // namespace verilune
