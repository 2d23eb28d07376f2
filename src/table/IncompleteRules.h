#pragma once

#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// The rules of the action matrix that mark no action ("x", "X" or "xX"), ascending: the rules
// the completeness check lists.
std::vector<int> IncompleteRules(const StringGrid& actions);

} // namespace verilune
