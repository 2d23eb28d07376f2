#pragma once

#include <chrono>

#include "CaseTable.h"
#include "Cover.h"

namespace verilune {

class WorkProgress;

// The most conditions for which the exact search runs: it looks at all 4^n cubes (a million at
// 10), beyond that only the greedy cover and Reduce all do.
constexpr int ExactConditions = 10;

struct ExactCoverResult {
    Cover cover;
    bool proven = false; // no exclusive cover has fewer rules
};

// The exclusive cover with the fewest rules. The cases of one action set take cubes of their
// own, and a cube is connected, so the problem falls apart into the connected parts of each
// action set's cases (neighbours differ in one condition), each solved on its own by a
// PartitionSearch, the smallest first, starting from the part of `start` that lies in it. What a
// search has found when the deadline comes stays, unproven; so does what it has found when
// progress, given, asks it to stop, which it looks at as often as at the clock. For at most
// ExactConditions conditions.
ExactCoverResult ExactCover(const CaseTable& cases, const Cover& start,
                            std::chrono::steady_clock::time_point deadline,
                            const WorkProgress* progress = nullptr);

} // namespace verilune
