#pragma once

#include <string>
#include <vector>

#include "reduction/Contradiction.h"

namespace verilune {

// The texts the consistency and completeness checks answer with.
std::string ConsistencyMessage(const Contradiction& found);
// Empty for a complete table, which passes in silence.
std::string CompletenessMessage(const std::string& incompleteRules);

// Rule numbers in decimal, joined by "," with no blanks, as the completeness message lists them.
std::string JoinRuleNumbers(const std::vector<int>& rules);

} // namespace verilune
