#pragma once

#include <string>

#include "table/reduction/Contradiction.h"
#include "units/StringGrid.h"

namespace verilune {
class TfrmDecisionTable;
} // namespace verilune

// The analysis and column operations done the plain way, cell by cell and pair by pair: the
// reference that the fast versions must match to the byte.
namespace verilune::oracle {

Contradiction FindContradictionByPairs(const TfrmDecisionTable& table);
std::string ListIncompleteRulesByCells(const TfrmDecisionTable& table);
// The pass over pairs in order, setting Modified when it merged.
void ReduceRulesInPairOrder(TfrmDecisionTable& table);
void DeleteGridColumnByCells(StringGrid& grid, int index);

} // namespace verilune::oracle
