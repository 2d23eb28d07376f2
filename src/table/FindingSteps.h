#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RuleRange.h"
#include "units/StringGrid.h"

namespace verilune {

// Rules in ascending order, neighbours joined into one range each.
std::vector<RuleRange> RangesOf(const std::vector<int>& ascendingRules);
// "0-524287,524289": each range as its first and last rule, a single rule alone.
std::string RangesText(const std::vector<RuleRange>& ranges);

// Next and previous finding (F8, Shift+F8): steps through the ranges a check named, wrapping
// at either end. Like the reported rules, the findings number columns, so they lapse by
// themselves once the condition matrix changes.
class FindingSteps {
public:
    // New findings; no step taken yet.
    void Show(std::vector<RuleRange> findings, const StringGrid& conditions);
    // The finding after (before) the current one, the first (last) when none is current yet;
    // nullptr when there are none.
    const RuleRange* Next(const StringGrid& conditions);
    const RuleRange* Previous(const StringGrid& conditions);
    // Makes a finding current, as a click on it elsewhere does; out of range: none.
    void Select(int index);

    // The current finding's index, -1 when none is.
    int Current() const { return current_; }
    int Count(const StringGrid& conditions) const;
    // "Findings 0-3,7: finding 2 of 2", "Findings 0-3,7" before the first step; empty when
    // there are none.
    std::string StatusText(const StringGrid& conditions) const;

private:
    bool Valid(const StringGrid& conditions) const;
    const RuleRange* Step(const StringGrid& conditions, int direction);

    std::vector<RuleRange> findings_;
    std::uint64_t conditionsRevision_ = 0;
    int current_ = -1;
};

} // namespace verilune
