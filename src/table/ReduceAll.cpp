/*
 * Repeats the table's reduction pass until the rule count stops falling, asking between passes
 * whether to go on.
 */
#include "ReduceAll.h"

#include <string>

#include "FormDecisionTable.h"
#include "units/WorkProgress.h"

namespace verilune {

namespace {

class ReportedPasses : public PassProgress {
public:
    explicit ReportedPasses(WorkProgress& progress) : progress_(progress) {}

    bool KeepGoing(int passesDone, int rulesLeft) override {
        // How many passes are still to come is unknown until one merges nothing, so no fraction is
        // given.
        progress_.Report(WorkProgress::UnknownFraction,
                         "Reducing the table: " + std::to_string(passesDone) + " passes, " +
                             std::to_string(rulesLeft) + " rules left");
        return !progress_.StopRequested();
    }

private:
    WorkProgress& progress_;
};

} // namespace

ReduceAllResult ReduceAll(TfrmDecisionTable& table, PassProgress* progress) {
    ReduceAllResult result;
    result.rulesBefore = table.sgrConditions.ColCount();
    int rules = result.rulesBefore;
    for (;;) {
        table.ReduceRules();
        ++result.passes;
        // ReduceRules returns nothing, so an unchanged column count is the sign that it merged
        // nothing: counts of 8, 5, 5 end the run after two passes.
        const int left = table.sgrConditions.ColCount();
        if (left == rules) {
            break;
        }
        rules = left;
        if (progress != nullptr && !progress->KeepGoing(result.passes, rules)) {
            result.stopped = true;
            break;
        }
    }
    result.rulesAfter = rules;
    return result;
}

ReduceAllResult ReduceAll(TfrmDecisionTable& table, WorkProgress& progress) {
    // Passing the adapter's address selects the pointer overload, which uses it only during the
    // call.
    ReportedPasses passes(progress);
    return ReduceAll(table, &passes);
}

} // namespace verilune
