/*
 * Writes the document to a file, first building a table from the pages when none has been built.
 * DocumentCopy holds its own pages and table, and its recovery write goes through the same
 * WriteDocumentFile as a direct call.
 */
#include "DocumentCopy.h"

#include "table/TableFromPages.h"
#include "units/WorkProgress.h"

namespace verilune {

void WriteDocumentFile(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                       const TfrmActions& actions, bool tableBuilt, const std::string& fileName,
                       WorkProgress& progress, TfrmDecisionTable::FileKind kind) {
    if (tableBuilt) {
        table.WriteTable(fileName, progress, kind);
        return;
    }
    // The pages and the page shown stay as they are: the build goes to copies.
    TfrmConditions conditionsCopy = conditions;
    TfrmActions actionsCopy = actions;
    // Bound to the two copies, so they must be declared before it and outlive it.
    TfrmDecisionTable built(conditionsCopy, actionsCopy);
    BuildTableFromPages(built, conditionsCopy, actionsCopy);
    built.WriteTable(fileName, progress, kind);
}

// table_ is given the members, not the parameters, so conditions_ and actions_ must stay declared
// before it.
DocumentCopy::DocumentCopy(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                           const TfrmActions& actions, bool tableBuilt)
    : conditions_(conditions), actions_(actions), table_(table, conditions_, actions_),
      tableBuilt_(tableBuilt) {}

void DocumentCopy::WriteRecoveryFile(const std::string& fileName) const {
    UnwatchedWork unwatched;
    WriteDocumentFile(table_.Table(), conditions_, actions_, tableBuilt_, fileName, unwatched,
                      TfrmDecisionTable::FileKind::PrivateFile);
}

} // namespace verilune
