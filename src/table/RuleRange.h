#pragma once

namespace verilune {

// A run of neighbouring rules, first to last inclusive: the columns of both matrices that a
// finding names or an edit of rules takes as one block.
struct RuleRange {
    int first = 0;
    int last = 0;
    int Count() const { return last - first + 1; }
    bool operator==(const RuleRange& other) const {
        return first == other.first && last == other.last;
    }
};

} // namespace verilune
