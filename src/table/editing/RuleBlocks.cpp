/*
 * Works out new column orders for a block of rules and builds matrices from them. The Order
 * functions touch no matrix: they return source column numbers, one for each column of the result,
 * and ColumnsReordered applies such a list. Applying the same list to the condition and the action
 * matrix keeps the two halves of each rule together.
 */
#include "RuleBlocks.h"

#include "MatrixRecompose.h"

namespace verilune {

namespace {

void Append(std::vector<int>& order, int first, int count) {
    for (int col = first; col < first + count; ++col) {
        order.push_back(col);
    }
}

} // namespace

std::vector<int> OrderWithout(int ruleCount, RuleRange block) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(ruleCount));
    Append(order, 0, block.first);
    Append(order, block.last + 1, ruleCount - block.last - 1);
    return order;
}

// The rule left of the block moves to its right side, so block.first must be at least 1. With 6
// rules and block 2-3 the order is 0, 2, 3, 1, 4, 5.
std::vector<int> OrderMovedLeft(int ruleCount, RuleRange block) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(ruleCount));
    Append(order, 0, block.first - 1);
    Append(order, block.first, block.Count());
    order.push_back(block.first - 1);
    Append(order, block.last + 1, ruleCount - block.last - 1);
    return order;
}

// The rule right of the block moves to its left side, so block.last must be at most ruleCount - 2.
// With 6 rules and block 2-3 the order is 0, 1, 4, 2, 3, 5.
std::vector<int> OrderMovedRight(int ruleCount, RuleRange block) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(ruleCount));
    Append(order, 0, block.first);
    order.push_back(block.last + 1);
    Append(order, block.first, block.Count());
    Append(order, block.last + 2, ruleCount - block.last - 2);
    return order;
}

// The copy follows the block directly: 4 rules with block 1-2 give 0, 1, 2, 1, 2, 3.
std::vector<int> OrderDuplicated(int ruleCount, RuleRange block) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(ruleCount + block.Count()));
    Append(order, 0, block.last + 1);
    Append(order, block.first, block.Count());
    Append(order, block.last + 1, ruleCount - block.last - 1);
    return order;
}

StringGrid ColumnsReordered(const StringGrid& matrix, const std::vector<int>& order) {
    std::vector<ColumnPick> picks;
    picks.reserve(order.size());
    for (const int col : order) {
        picks.push_back(ColumnPick{&matrix, col, '-'});
    }
    return Recompose(picks, AllRows(matrix.RowCount()), matrix);
}

// With `after` at -1 the first run of picks is empty and the new rules come first. The row count
// is that of `matrix`, so further rows of `rules` are dropped.
StringGrid ColumnsInserted(const StringGrid& matrix, int after, const StringGrid& rules,
                           int ruleCount) {
    std::vector<ColumnPick> picks;
    picks.reserve(static_cast<std::size_t>(matrix.ColCount() + ruleCount));
    PickColumns(picks, matrix, 0, after + 1);
    PickColumns(picks, rules, 0, ruleCount);
    PickColumns(picks, matrix, after + 1, matrix.ColCount() - after - 1);
    return Recompose(picks, AllRows(matrix.RowCount()), matrix);
}

} // namespace verilune
