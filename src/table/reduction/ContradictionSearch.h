#pragma once

#include "Contradiction.h"
#include "units/StringGrid.h"

namespace verilune {

// The consistency check in linear time. Rules are grouped by their condition column; within a
// group a rule has a contradicting later partner exactly when a later member's actions differ
// from its own. The reported pair is the greatest such first index and, for it, the first later
// member with other actions: the pair the search over all pairs remembers last.
Contradiction FindContradictionIn(const StringGrid& conditions, const StringGrid& actions);

} // namespace verilune
