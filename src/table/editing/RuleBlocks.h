#pragma once

#include <vector>

#include "table/RuleRange.h"
#include "units/StringGrid.h"

namespace verilune {

// The new order of a table's rules after an edit of a block, as the old index of each rule in
// its new place. Each keeps every other rule in its order.
std::vector<int> OrderWithout(int ruleCount, RuleRange block);
std::vector<int> OrderMovedLeft(int ruleCount, RuleRange block);
std::vector<int> OrderMovedRight(int ruleCount, RuleRange block);
std::vector<int> OrderDuplicated(int ruleCount, RuleRange block);

// The matrix with its columns in the given order; the rows stay.
StringGrid ColumnsReordered(const StringGrid& matrix, const std::vector<int>& order);

// The matrix with the columns of `rules` after its column `after` (before the first with -1).
StringGrid ColumnsInserted(const StringGrid& matrix, int after, const StringGrid& rules,
                           int ruleCount);

} // namespace verilune
