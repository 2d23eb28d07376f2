#pragma once

#include "FormDecisionTable.h"

namespace verilune {

class TfrmActions;
class TfrmConditions;

// A copy of the table page's document for long work to change off the GUI thread while the
// window goes on drawing the document itself; afterwards the document takes the draft, or the
// draft is dropped and nothing has changed. The draft reaches neither the history nor a modal
// form: it starts unmodified, so that what the work tells it says whether the work changed the
// document, for the command on the GUI thread to record.
class TableDraft {
public:
    TableDraft(const TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions);

    TfrmDecisionTable& Table() { return draft_; }
    const TfrmDecisionTable& Table() const { return draft_; }

    // The work on the draft counts as a change of the document.
    bool Changed() const { return draft_.Modified(); }

    // The document takes the draft's description lists and matrices, in constant time.
    void MoveInto(TfrmDecisionTable& table);

private:
    TfrmDecisionTable draft_;
};

} // namespace verilune
