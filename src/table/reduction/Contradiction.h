#pragma once

namespace verilune {

// What the consistency check found: consistent, or the reported pair of rules with equal
// conditions and different actions.
struct Contradiction {
    bool consistent = true;
    int first = -1; // the reported pair, first < second, when not consistent
    int second = -1;
};

} // namespace verilune
