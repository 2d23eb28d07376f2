#pragma once

#include <cstdint>
#include <vector>

namespace verilune {

// A rule's condition cells as a cube over the cases. A case is one answer to every condition,
// numbered as DecisionTable numbers its rules: row r is bit n - 1 - r, 1 for "N". A rule asks the
// conditions in `care` ("Y" or "N") and lets the others be ("-").
struct Cube {
    std::uint32_t care = 0;
    std::uint32_t value = 0; // the answers it asks for, within care; also its lowest case

    std::uint32_t Free(int conditions) const { return AllConditions(conditions) & ~care; }
    std::uint32_t Size(int conditions) const {
        return std::uint32_t{1} << __builtin_popcount(Free(conditions));
    }
    static std::uint32_t AllConditions(int conditions) {
        return conditions >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << conditions) - 1;
    }
};

// Tells whether test holds for every case of the cube, lowest first, stopping at the first that
// fails.
template <typename Test> bool AllCases(const Cube& cube, int conditions, Test&& test) {
    const std::uint32_t free = cube.Free(conditions);
    std::uint32_t part = 0;
    do {
        if (!test(cube.value | part)) {
            return false;
        }
        part = (part - free) & free;
    } while (part != 0);
    return true;
}

// Calls visit with every case of the cube, lowest first.
template <typename Visit> void ForEachCase(const Cube& cube, int conditions, Visit&& visit) {
    AllCases(cube, conditions, [&visit](std::uint32_t caseNumber) {
        visit(caseNumber);
        return true;
    });
}

// One rule of a result: its cube and the number of the action set it takes.
struct CoverRule {
    Cube cube;
    std::uint32_t actionSet = 0;
};
using Cover = std::vector<CoverRule>;

} // namespace verilune
