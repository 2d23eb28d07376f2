#pragma once

#include <string>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableDraft.h"

namespace verilune {

class WorkProgress;

// Writes the document as Save does: the table, or, while no table has been built (the page
// buttons enabled), the table that DecisionTable would build from what was typed on the pages, so
// that nothing typed is lost. Reads the document only, from any thread.
void WriteDocumentFile(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                       const TfrmActions& actions, bool tableBuilt, const std::string& fileName,
                       WorkProgress& progress,
                       TfrmDecisionTable::FileKind kind = TfrmDecisionTable::FileKind::UsersFile);

// A copy of the whole document (both pages and the table page's document), taken on the GUI
// thread for the autosave to write on another while the user goes on editing.
class DocumentCopy {
public:
    DocumentCopy(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                 const TfrmActions& actions, bool tableBuilt);
    DocumentCopy(const DocumentCopy&) = delete;
    DocumentCopy& operator=(const DocumentCopy&) = delete;

    // As a recovery file: a private file.
    void WriteRecoveryFile(const std::string& fileName) const;

private:
    TfrmConditions conditions_;
    TfrmActions actions_;
    TableDraft table_;
    bool tableBuilt_;
};

} // namespace verilune
