#include "Minimize.h"

#include <optional>
#include <string>

#include "ActionSets.h"
#include "CaseTable.h"
#include "CoverWriter.h"
#include "ExactCover.h"
#include "GreedyCover.h"
#include "RuleCubes.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/ReduceAll.h"
#include "units/Error.h"
#include "units/WorkProgress.h"

namespace verilune {

namespace {

using Clock = std::chrono::steady_clock;

// Lets Reduce all go on while the next pass can be expected to end before the deadline. A pass
// cannot be stopped once it runs, so each is taken to last as long as the one before: passes
// only get shorter, as the rules get fewer.
class UntilDeadline : public PassProgress {
public:
    UntilDeadline(const MinimizeOptions& options, Clock::time_point deadline,
                  Clock::duration firstPass)
        : progress_(options.progress), timeLimit_(options.timeLimit), deadline_(deadline),
          lastPass_(firstPass), passStart_(Clock::now()) {}

    bool FirstPassFits() const { return passStart_ + lastPass_ < deadline_ && !StopRequested(); }
    bool KeepGoing(int, int) override {
        const Clock::time_point now = Clock::now();
        lastPass_ = now - passStart_;
        passStart_ = now;
        if (progress_ != nullptr) {
            const Clock::duration left = deadline_ - now;
            progress_->Report(1.0 - std::chrono::duration<double>(left) / timeLimit_, {});
        }
        return now + lastPass_ < deadline_ && !StopRequested();
    }

private:
    bool StopRequested() const { return progress_ != nullptr && progress_->StopRequested(); }

    WorkProgress* progress_;
    std::chrono::duration<double> timeLimit_;
    Clock::time_point deadline_;
    Clock::duration lastPass_;
    Clock::time_point passStart_;
};

// The rules the table has after Reduce all on a copy of it, as a cover of the original's action
// sets; empty when they are not an exclusive cover of the same cases (as when the table's own
// rules overlap).
std::optional<Cover> ReducedCover(const TfrmDecisionTable& table, const CaseTable& cases,
                                  const ActionColumns& columns, const ActionSets& sets,
                                  const MinimizeOptions& options, Clock::time_point deadline,
                                  Clock::duration firstPass) {
    UntilDeadline untilDeadline(options, deadline, firstPass);
    if (!untilDeadline.FirstPassFits()) {
        return std::nullopt;
    }
    TfrmConditions conditionsPage;
    TfrmActions actionsPage;
    TfrmDecisionTable copy(conditionsPage, actionsPage);
    copy.sgrConditions = table.sgrConditions;
    copy.sgrActions = table.sgrActions;
    ReduceAll(copy, &untilDeadline);
    if (copy.sgrActions.ColCount() != copy.sgrConditions.ColCount()) {
        return std::nullopt;
    }
    const std::vector<Cube> cubes = ReadCubes(copy.sgrConditions);
    const ActionColumns reducedColumns(copy.sgrActions);
    Cover cover;
    for (std::size_t rule = 0; rule < cubes.size(); ++rule) {
        const std::uint32_t set = cases.SetAt(cubes[rule].value);
        if (set == CaseTable::NoSet ||
            !reducedColumns.Same(static_cast<int>(rule), columns, sets.firstRule[set])) {
            return std::nullopt;
        }
        cover.push_back({cubes[rule], set});
    }
    if (!cases.IsExclusiveCover(cover)) {
        return std::nullopt;
    }
    return cover;
}

} // namespace

MinimizeResult Minimize(TfrmDecisionTable& table, const MinimizeOptions& options) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + options.timeLimit;
    StringGrid& conditionGrid = table.sgrConditions;
    StringGrid& actionGrid = table.sgrActions;
    const int rules = conditionGrid.ColCount();
    if (actionGrid.ColCount() != rules) {
        throw Error("Cannot minimize: the action matrix and the condition matrix have different "
                    "numbers of rules.");
    }
    const std::vector<Cube> cubes = ReadCubes(conditionGrid);
    const int conditions = conditionGrid.RowCount();
    const ActionColumns columns(actionGrid);
    const ActionSets sets = NumberActionSets(columns, rules);
    const CaseTable cases(conditions, cubes, sets.ofRule);

    MinimizeResult result;
    result.rulesBefore = rules;
    Cover best = GreedyCover(cases);
    // A first Reduce pass takes about three times as long as reading the table and the greedy
    // cover together: both are linear in the rules and cases.
    const Clock::duration firstPass = 3 * (Clock::now() - start);
    if (conditions <= ExactConditions) {
        // Nine tenths of the time for the search: Reduce all, which has the rest when the search
        // is cut, takes milliseconds on a table this small.
        ExactCoverResult exact =
            ExactCover(cases, best, start + options.timeLimit * 9 / 10, options.progress);
        best = std::move(exact.cover);
        result.proven = exact.proven;
    }
    if (!result.proven) {
        std::optional<Cover> reduced =
            ReducedCover(table, cases, columns, sets, options, deadline, firstPass);
        if (reduced && reduced->size() < best.size()) {
            best = std::move(*reduced);
        }
    }
    const int fewest = static_cast<int>(best.size());
    if (fewest >= rules && cases.Exclusive()) {
        result.rulesAfter = rules;
        return result;
    }
    WriteCover(std::move(best), conditions, columns, sets.firstRule, conditionGrid, actionGrid);
    table.MarkChanged();
    result.rulesAfter = fewest;
    result.changed = true;
    return result;
}

std::string MinimizeMessage(const MinimizeResult& result) {
    return "Minimize saved " + std::to_string(result.RulesSaved()) + " of " +
           std::to_string(result.rulesBefore) + " rules. " +
           (result.proven ? "No exclusive table (rules that never overlap) with fewer rules takes "
                            "the same actions."
                          : "A table with fewer rules may exist; this one is not proven minimal.");
}

} // namespace verilune
