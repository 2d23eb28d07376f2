#pragma once

#include <type_traits>
#include <utility>

#include "units/StringGrid.h"

namespace verilune {

// Runs change on copies of the two matrices, which take their place only once it has run to its
// end and tells that it changed something: a change that fails half way (out of memory, say)
// leaves the table as it was, never with merges applied but not closed up, or the two matrices of
// different widths.
template <typename Change>
bool ChangeOnCopies(StringGrid& conditions, StringGrid& actions, Change&& change) {
    StringGrid conditionsCopy = conditions;
    StringGrid actionsCopy = actions;
    if (!std::forward<Change>(change)(conditionsCopy, actionsCopy)) {
        return false;
    }
    static_assert(std::is_nothrow_move_assignable_v<StringGrid>,
                  "the changed matrices take the table's place without a chance to fail");
    conditions = std::move(conditionsCopy);
    actions = std::move(actionsCopy);
    return true;
}

} // namespace verilune
