#pragma once

#include <cstdint>

namespace verilune {

// Inputs and sub-tables are bit masks over the conditions (see RuleSet).

inline int CountBits(std::uint32_t mask) {
    return __builtin_popcount(mask);
}

// The position of a single set bit; the split search asks this for every input it reads.
inline int BitIndex(std::uint32_t bit) {
    return __builtin_ctz(bit);
}

} // namespace verilune
