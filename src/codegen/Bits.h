#pragma once

#include <cstdint>

namespace verilune {

// Inputs and sub-tables are bit masks over the conditions (see RuleSet).

inline int CountBits(std::uint32_t mask) {
    int count = 0;
    for (; mask != 0; mask &= mask - 1) {
        ++count;
    }
    return count;
}

// The position of a single set bit.
inline int BitIndex(std::uint32_t bit) {
    int index = 0;
    while ((bit >>= 1) != 0) {
        ++index;
    }
    return index;
}

} // namespace verilune
