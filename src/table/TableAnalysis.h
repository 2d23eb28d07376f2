#pragma once

#include <string>
#include <vector>

#include "units/StringGrid.h"

namespace verilune {

class TfrmDecisionTable;

// The cells of one rule inside the grid's row count, row 0 first.
std::vector<std::string> ColumnOf(const StringGrid& grid, int col);

// One reduction pass over the pairs of rules in order, merging through MergeRules: the pass for
// the tables the indexed pass leaves alone, and the reference it is tested against. Tells
// whether it merged.
bool ReduceInPairOrder(TfrmDecisionTable& table);
// The same over the given matrices instead of the table's own.
bool ReduceInPairOrder(TfrmDecisionTable& table, StringGrid& conditions, StringGrid& actions);

} // namespace verilune
