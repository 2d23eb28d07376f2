#pragma once

#include <vector>

#include "ActionSets.h"
#include "Cover.h"
#include "units/StringGrid.h"

namespace verilune {

// Writes a cover into the two matrices in place of their rules: one column per rule, ordered by
// the first case each rule covers (so a full table keeps DecisionTable's order), condition cells
// "Y", "N" and "-", and each rule's action cells copied from the first rule of its action set.
// The row counts and every cell outside the new size stay as they were.
void WriteCover(Cover cover, int conditions, const ActionColumns& actionColumns,
                const std::vector<int>& firstRuleOfSet, StringGrid& conditionGrid,
                StringGrid& actionGrid);

} // namespace verilune
