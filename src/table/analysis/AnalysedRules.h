#pragma once

#include <cstdint>
#include <vector>

#include "table/minimize/Cover.h"
#include "units/StringGrid.h"

namespace verilune {

// A table's rules as the analysis reads them. Condition cells "Y", "N" and "-" give each rule
// its cube of cases; rules with equal cubes (equal condition cells) form one class. Each rule's
// actions are read twice: as the set of actions it marks ("x", "X" or "xX", as the completeness
// check and the code export read them), and as its exact texts, as Check Consistency and Reduce
// compare them. Any other condition cell is refused with an Error naming the rule and row.
struct AnalysedRules {
    AnalysedRules(const StringGrid& conditions, const StringGrid& actions);

    int conditions = 0;
    std::vector<Cube> cubes;              // by rule
    std::vector<std::uint32_t> markedSet; // by rule: the marked actions, numbered; 0 marks none
    std::vector<std::uint32_t> exactText; // by rule: the action texts, numbered
    std::vector<std::uint32_t> classOf;   // by rule
    // The classes: each one's cube and its rules in ascending order (classRules from
    // classStart[k] to classStart[k + 1]), numbered by their first rule.
    std::vector<Cube> classCubes;
    std::vector<std::uint32_t> classStart;
    std::vector<int> classRules;

    int Rules() const { return static_cast<int>(cubes.size()); }
    std::size_t Classes() const { return classCubes.size(); }
    // The class of the cube, or -1 when no rule has it.
    int ClassWith(const Cube& cube) const;

private:
    std::vector<std::uint64_t> classKeys_; // sorted (key, class) packed for look-ups
    std::vector<std::uint32_t> classByKey_;
};

inline std::uint64_t CubeKey(const Cube& cube) {
    return (std::uint64_t{cube.care} << 32) | cube.value;
}

} // namespace verilune
