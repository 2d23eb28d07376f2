#include "TableDraft.h"

#include <utility>

namespace verilune {

TableDraft::TableDraft(const TfrmDecisionTable& table, TfrmConditions& conditions,
                       TfrmActions& actions)
    : draft_(conditions, actions) {
    draft_.mmoConditions2 = table.mmoConditions2;
    draft_.mmoActions2 = table.mmoActions2;
    draft_.sgrConditions = table.sgrConditions;
    draft_.sgrActions = table.sgrActions;
}

void TableDraft::MoveInto(TfrmDecisionTable& table) {
    table.mmoConditions2 = std::move(draft_.mmoConditions2);
    table.mmoActions2 = std::move(draft_.mmoActions2);
    // A grid assigned over counts its revision on, so that rules reported on the old matrix
    // lapse.
    table.sgrConditions = std::move(draft_.sgrConditions);
    table.sgrActions = std::move(draft_.sgrActions);
}

} // namespace verilune
