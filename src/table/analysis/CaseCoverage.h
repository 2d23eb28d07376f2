#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "AnalysedRules.h"

namespace verilune {

// Which rule classes cover each case: 2^n entries and a list for the cases covered more than
// once. Each class's cases are visited once, so a table whose rules exclude each other (as those
// DecisionTable, Reduce and Minimize make) costs 2^n visits whatever its number of rules; rules
// that overlap so often that the visits pass a fixed budget (8 per case, and at least 2^24) are
// refused with an Error instead of taking exponential time.
class CaseCoverage {
public:
    static constexpr std::uint32_t None = ~std::uint32_t{0};

    explicit CaseCoverage(const AnalysedRules& rules);

    bool Covered(std::uint32_t caseNumber) const { return first_[caseNumber] != None; }
    std::uint32_t Cases() const { return static_cast<std::uint32_t>(first_.size()); }

    // Calls visit with each class that covers the case, the first to cover it first.
    template <typename Visit> void ForEachClass(std::uint32_t caseNumber, Visit&& visit) const {
        if (first_[caseNumber] == None) {
            return;
        }
        visit(first_[caseNumber]);
        for (std::uint32_t at = more_[caseNumber]; at != None; at = overflow_[at].next) {
            visit(overflow_[at].cls);
        }
    }

    // The class whose cube this is, or -1: such a class covers the cube's lowest case.
    int ClassWith(const AnalysedRules& rules, const Cube& cube) const;

    // Every pair of classes that share a case, the lower class first, each pair once: found at
    // the lowest case the two share.
    std::vector<std::pair<std::uint32_t, std::uint32_t>>
    OverlappingPairs(const AnalysedRules& rules) const;

private:
    struct Entry {
        std::uint32_t cls;
        std::uint32_t next;
    };
    std::vector<std::uint32_t> first_;
    std::vector<std::uint32_t> more_; // into overflow_, None at the end
    std::vector<Entry> overflow_;
    std::uint64_t budget_;
};

} // namespace verilune
