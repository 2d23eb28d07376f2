#include "ContradictionSearch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ColumnNumbering.h"

namespace verilune {

Contradiction FindContradictionIn(const StringGrid& conditions, const StringGrid& actions) {
    // The action matrix is read at the condition matrix's column indexes, whatever its own
    // column count.
    const int rules = conditions.ColCount();
    const std::vector<std::uint32_t> conditionGroup = NumberColumns(conditions, 0, rules);
    const std::vector<std::uint32_t> actionsOf = NumberColumns(actions, 0, rules);
    const auto at = [](int rule) { return static_cast<std::size_t>(rule); };

    // From the last rule backwards, each group remembers the actions of its last member. The
    // first rule found whose group remembers other actions than its own is the greatest first
    // index of a pair: all later members of its group share one action column, or the earlier of
    // two that differ would have been found first. So its first later member is its partner.
    constexpr std::uint32_t None = UINT32_MAX;
    const std::uint32_t groups =
        rules == 0 ? 0 : *std::max_element(conditionGroup.begin(), conditionGroup.end()) + 1;
    std::vector<std::uint32_t> laterActions(groups, None);
    for (int first = rules - 1; first >= 0; --first) {
        std::uint32_t& seen = laterActions[conditionGroup[at(first)]];
        if (seen == None) {
            seen = actionsOf[at(first)];
        } else if (seen != actionsOf[at(first)]) {
            int second = first + 1;
            while (conditionGroup[at(second)] != conditionGroup[at(first)]) {
                ++second;
            }
            return {false, first, second};
        }
    }
    return {};
}

} // namespace verilune
