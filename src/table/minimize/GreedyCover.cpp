#include "GreedyCover.h"

namespace verilune {

namespace {

constexpr std::uint32_t Taken = CaseTable::NoSet - 1;

// The largest cube from start that takes in the conditions of `open` in the order given by step
// (+1: lowest bit first, -1: highest first) while its new half holds only `set`.
Cube Grow(const std::vector<std::uint32_t>& left, int conditions, std::uint32_t start,
          std::uint32_t set, std::uint32_t open, int step) {
    Cube cube{Cube::AllConditions(conditions), start};
    for (int k = 0; k < conditions; ++k) {
        const int bitIndex = step > 0 ? k : conditions - 1 - k;
        const std::uint32_t bit = std::uint32_t{1} << bitIndex;
        if ((open & bit) == 0) {
            continue;
        }
        if (AllCases(cube, conditions,
                     [&](std::uint32_t caseNumber) { return left[caseNumber | bit] == set; })) {
            cube.care &= ~bit;
        }
    }
    return cube;
}

} // namespace

Cover GreedyCover(const CaseTable& cases) {
    const int conditions = cases.Conditions();
    std::vector<std::uint32_t> left = cases.Sets();
    Cover cover;
    for (std::uint32_t start = 0; start < cases.Cases(); ++start) {
        const std::uint32_t set = left[start];
        if (set == CaseTable::NoSet || set == Taken) {
            continue;
        }
        const std::uint32_t open = Cube::AllConditions(conditions) & ~start;
        const Cube down = Grow(left, conditions, start, set, open, -1);
        const Cube up = Grow(left, conditions, start, set, open, +1);
        const Cube& larger = up.Size(conditions) > down.Size(conditions) ? up : down;
        ForEachCase(larger, conditions,
                    [&left](std::uint32_t caseNumber) { left[caseNumber] = Taken; });
        cover.push_back({larger, set});
    }
    return cover;
}

} // namespace verilune
