#pragma once

#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// A block of neighbouring rules: the columns first .. last of both matrices.
struct RuleSpan {
    int first = 0;
    int last = 0;
    int Count() const { return last - first + 1; }
    bool operator==(const RuleSpan& other) const {
        return first == other.first && last == other.last;
    }
};

// The new order of a table's rules after an edit of a block, as the old index of each rule in
// its new place. Each keeps every other rule in its order.
std::vector<int> OrderWithout(int ruleCount, RuleSpan block);
std::vector<int> OrderMovedLeft(int ruleCount, RuleSpan block);
std::vector<int> OrderMovedRight(int ruleCount, RuleSpan block);
std::vector<int> OrderDuplicated(int ruleCount, RuleSpan block);

// The matrix with its columns in the given order; the rows stay.
StringGrid ColumnsReordered(const StringGrid& matrix, const std::vector<int>& order);

// The matrix with the columns of `rules` after its column `after` (before the first with -1).
StringGrid ColumnsInserted(const StringGrid& matrix, int after, const StringGrid& rules,
                           int ruleCount);

} // namespace verilune
