#pragma once

#include "CaseTable.h"
#include "Cover.h"

namespace verilune {

// An exclusive cover of a case table, grown greedily: the lowest case not yet covered starts a
// cube, which takes in one condition after another while the doubled cube stays within cases of
// the same action set that are not yet covered. Every case below the start is already decided,
// so a cube can only grow towards higher cases: over the conditions the start answers "Y". The
// conditions are tried from the first row down and from the last row up, and the larger cube is
// kept. O(n 2^n) reads: about 40 million at 20 conditions.
Cover GreedyCover(const CaseTable& cases);

} // namespace verilune
