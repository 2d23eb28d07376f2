/*
 * Condenses ascending rule numbers into ranges, words them for the status bar and walks through
 * them in a circle. Show stores the ranges with the revision of the condition matrix, and Step,
 * Count and StatusText compare that revision with the present one before they use them. After a
 * change of the matrix they therefore act as if there were no findings, although the ranges are
 * still stored.
 */
#include "FindingSteps.h"

#include <utility>

namespace verilune {

std::vector<RuleRange> RangesOf(const std::vector<int>& ascendingRules) {
    std::vector<RuleRange> ranges;
    for (const int rule : ascendingRules) {
        // A rule that follows the last range directly extends it, so 0, 1, 2, 7 become 0-2 and 7.
        // Unsorted input or a duplicate would start a range of its own.
        if (!ranges.empty() && ranges.back().last + 1 == rule) {
            ranges.back().last = rule;
        } else {
            ranges.push_back({rule, rule});
        }
    }
    return ranges;
}

std::string RangesText(const std::vector<RuleRange>& ranges) {
    std::string text;
    for (const RuleRange& range : ranges) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(range.first);
        if (range.last != range.first) {
            text += '-' + std::to_string(range.last);
        }
    }
    return text;
}

void FindingSteps::Show(std::vector<RuleRange> findings, const StringGrid& conditions) {
    findings_ = std::move(findings);
    conditionsRevision_ = conditions.Revision();
    current_ = -1;
}

bool FindingSteps::Valid(const StringGrid& conditions) const {
    return conditions.Revision() == conditionsRevision_;
}

int FindingSteps::Count(const StringGrid& conditions) const {
    return Valid(conditions) ? static_cast<int>(findings_.size()) : 0;
}

const RuleRange* FindingSteps::Step(const StringGrid& conditions, int direction) {
    const int count = Count(conditions);
    if (count == 0) {
        current_ = -1;
        return nullptr;
    }
    if (current_ < 0) {
        current_ = direction > 0 ? 0 : count - 1;
    } else {
        // Adding count keeps the sum from going negative: a step back from finding 0 of 3 gives (0
        // - 1 + 3) % 3 = 2, the last one.
        current_ = (current_ + direction + count) % count;
    }
    return &findings_[static_cast<std::size_t>(current_)];
}

const RuleRange* FindingSteps::Next(const StringGrid& conditions) {
    return Step(conditions, 1);
}

const RuleRange* FindingSteps::Previous(const StringGrid& conditions) {
    return Step(conditions, -1);
}

void FindingSteps::Select(int index) {
    current_ = index >= 0 && index < static_cast<int>(findings_.size()) ? index : -1;
}

std::string FindingSteps::StatusText(const StringGrid& conditions) const {
    const int count = Count(conditions);
    if (count == 0) {
        return {};
    }
    // A scattered million-rule finding would not fit a status bar; the message box lists all.
    constexpr std::size_t Shown = 10;
    const bool cut = findings_.size() > Shown;
    std::string text =
        "Findings " +
        RangesText(cut ? std::vector<RuleRange>(findings_.begin(), findings_.begin() + Shown)
                       : findings_) +
        (cut ? ",..." : "");
    // The index counts from 0 and the text from 1, so index 1 of two findings reads "finding 2 of
    // 2".
    if (current_ >= 0) {
        text += ": finding " + std::to_string(current_ + 1) + " of " + std::to_string(count);
    }
    return text;
}

} // namespace verilune
