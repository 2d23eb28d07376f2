#pragma once

#include <cstdint>
#include <vector>

#include "AnalysedRules.h"

namespace verilune {

// The rules of each class ordered by a key of theirs (their marked set, or their action texts),
// then by number, so that the rules of a class with a given key are found by a binary search.
// A class of half a million equal rules is then asked about each of its rules in log time,
// not by a walk through all of them.
class RulesByKey {
public:
    RulesByKey(const AnalysedRules& rules, const std::vector<std::uint32_t>& keyOfRule);

    // How many rules of the class have the key.
    std::size_t Count(std::uint32_t k, std::uint32_t key) const;
    // The class's rules with the key, ascending.
    std::vector<int> With(std::uint32_t k, std::uint32_t key) const;
    // The first rule of the class after `rule` with the key, or -1.
    int FirstAfter(std::uint32_t k, std::uint32_t key, int rule) const;
    // The class's keys, each once, in the order of their first rules.
    std::vector<std::uint32_t> KeysOf(std::uint32_t k) const;

private:
    using Iterator = std::vector<int>::const_iterator;
    struct Run {
        Iterator begin;
        Iterator end;
    };
    Run RunOf(std::uint32_t k, std::uint32_t key) const;

    const AnalysedRules& rules_;
    const std::vector<std::uint32_t>& keyOfRule_;
    std::vector<int> ordered_; // classRules with each class's block sorted by (key, rule)
};

} // namespace verilune
