/*
 * Repeats ReduceRules until a pass leaves the column count unchanged; going from 8 to 6 and
 * staying at 6 counts as two passes.
 */
#include "ReduceAll.h"

#include "FormDecisionTable.h"

namespace verilune {

ReduceAllResult ReduceAll(TfrmDecisionTable& table, PassProgress* progress) {
    ReduceAllResult result;
    result.rulesBefore = table.sgrConditions.ColCount();
    int rules = result.rulesBefore;
    for (;;) {
        table.ReduceRules();
        ++result.passes;
        const int left = table.sgrConditions.ColCount();
        if (left == rules) {
            break;
        }
        rules = left;
        // Asked only after a pass that changed the count, so a finished reduction is not marked as
        // stopped.
        if (progress != nullptr && !progress->KeepGoing(result.passes, rules)) {
            result.stopped = true;
            break;
        }
    }
    result.rulesAfter = rules;
    return result;
}

} // namespace verilune
