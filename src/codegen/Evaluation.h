#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "RuleSet.h"

namespace verilune {

// What the table does for each of its 2^n inputs: the index of the outcome (the list of actions)
// of the rules that match it, 0 where no rule matches.
struct Evaluation {
    struct Ambiguity {
        int first;  // the earlier rule
        int second; // the first rule that matches an input of an earlier rule with other actions
    };
    std::vector<std::uint32_t> outcomes;
    // Set when two rules match a common input with different actions; outcomes is then empty.
    std::optional<Ambiguity> ambiguity;
};

// Rules that overlap are compared input by input; this caps the inputs visited, so that a table
// of a million rules that all match nearly everything is refused instead of taking hours. Tables
// built and reduced by the program match every input once and stay far below it.
constexpr std::uint64_t MaxEvaluatedMatches = std::uint64_t{1} << 28;

// Evaluates the rules in order. The reported ambiguity is the first rule that disagrees with an
// earlier one on a common input, together with the earliest rule it disagrees with. Throws an
// Error when the rules overlap past MaxEvaluatedMatches.
Evaluation Evaluate(const RuleSet& rules);

// True when the two rules match a common input and take different actions.
bool Disagree(const RuleSet::Rule& a, const RuleSet::Rule& b);

} // namespace verilune
