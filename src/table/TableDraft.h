#pragma once

#include "FormDecisionTable.h"

namespace verilune {

class TfrmActions;
class TfrmConditions;

// A copy of the table page's document for long work to change off the GUI thread while the
// window goes on drawing the document itself; afterwards the document takes the draft, or the
// draft is dropped and nothing has changed. The draft reaches neither the history nor a modal
// form.
class TableDraft {
public:
    TableDraft(const TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions);

    TfrmDecisionTable& Table() { return draft_; }
    const TfrmDecisionTable& Table() const { return draft_; }

    // The document takes the draft's description lists, matrices and Modified, in constant time.
    void MoveInto(TfrmDecisionTable& table);

private:
    TfrmDecisionTable draft_;
};

} // namespace verilune
