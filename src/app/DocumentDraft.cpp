#include "DocumentDraft.h"

#include <utility>

namespace verilune {

namespace {

// The table page's document, field by field: the page itself is bound to its own pages and
// cannot be copied whole. Each field is taken once, moved from a draft that is spent, copied
// from a live page.
template <typename From, typename To> void TransferTable(From&& from, To& to) {
    to.mmoConditions2 = std::forward<From>(from).mmoConditions2;
    to.mmoActions2 = std::forward<From>(from).mmoActions2;
    to.sgrConditions = std::forward<From>(from).sgrConditions;
    to.sgrActions = std::forward<From>(from).sgrActions;
    to.Modified = from.Modified;
}

} // namespace

DocumentDraft::DocumentDraft(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                             const TfrmActions& actions)
    : frmConditions(conditions), frmActions(actions) {
    TransferTable(table, frmDecisionTable);
}

void DocumentDraft::CommitTo(TfrmDecisionTable& table, TfrmConditions& conditions,
                             TfrmActions& actions) {
    conditions = std::move(frmConditions);
    actions = std::move(frmActions);
    TransferTable(std::move(frmDecisionTable), table);
}

} // namespace verilune
