/*
 * Stores findings as small records that point into two shared lists, one of rule ranges and one of
 * gap cubes. The kind decides which list firstRange indexes, so readers must look at the kind
 * first. Sorting moves only the records, which keeps their indexes valid but changes the finding
 * numbers that callers pass in.
 */
#include "Findings.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace verilune {

const char* KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Conflict:
        return "conflict";
    case FindingKind::AmbiguousOverlap:
        return "overlap with different actions";
    case FindingKind::HarmlessOverlap:
        return "overlap with the same actions";
    case FindingKind::Gap:
        return "gap";
    case FindingKind::Unmarked:
        return "rule without a mark";
    case FindingKind::Redundant:
        return "redundant rule";
    case FindingKind::Mergeable:
        return "mergeable pair";
    }
    return "";
}

// The rules must ascend, since the front one is stored as the sort key. The start is taken before
// the ranges are appended: with 3 stored and 2 new, the record holds 3 and 2, and the next one
// starts at 5.
void Findings::Add(FindingKind kind, const std::vector<int>& ascendingRules) {
    const std::vector<RuleRange> ranges = RangesOf(ascendingRules);
    findings_.push_back({kind, static_cast<std::uint32_t>(ranges_.size()),
                         static_cast<std::uint32_t>(ranges.size()),
                         ascendingRules.empty() ? -1 : ascendingRules.front()});
    ranges_.insert(ranges_.end(), ranges.begin(), ranges.end());
}

void Findings::AddGap(const Cube& cases) {
    // Here firstRange is an index into gaps_; the range count is 0 and the first rule -1.
    findings_.push_back({FindingKind::Gap, static_cast<std::uint32_t>(gaps_.size()), 0, -1});
    gaps_.push_back(cases);
}

void Findings::Sort() {
    // Kinds follow the order of their enumerators. Gaps all have -1 as first rule, so only a
    // stable sort keeps them in the order they were added, which the analyser makes ascending by
    // cube value.
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.kind, a.firstRule) < std::tie(b.kind, b.firstRule);
    });
}

std::vector<RuleRange> Findings::Rules(std::size_t finding) const {
    const Finding& found = findings_[finding];
    // A gap's firstRange does not index ranges_, so it must leave before the iterator is formed.
    if (found.kind == FindingKind::Gap) {
        return {};
    }
    const auto begin = ranges_.begin() + found.firstRange;
    return {begin, begin + found.rangeCount};
}

std::string Findings::RulesText(std::size_t finding) const {
    // No range count exceeds this maximum, so the text is never cut.
    return RulesText(finding, std::numeric_limits<std::size_t>::max());
}

std::string Findings::RulesText(std::size_t finding, std::size_t mostRanges) const {
    const Finding& found = findings_[finding];
    if (found.kind == FindingKind::Gap) {
        return {};
    }
    const auto begin = ranges_.begin() + found.firstRange;
    // With five ranges and a limit of three, the first three are written and ",..." follows; with
    // exactly three nothing is added.
    const bool cut = found.rangeCount > mostRanges;
    const std::size_t shown = cut ? mostRanges : found.rangeCount;
    return RangesText({begin, begin + static_cast<std::ptrdiff_t>(shown)}) + (cut ? ",..." : "");
}

// Only for findings of kind Gap: the kind is not checked, and another kind's firstRange belongs to
// ranges_.
const Cube& Findings::GapCases(std::size_t finding) const {
    return gaps_[findings_[finding].firstRange];
}

std::vector<std::string> Findings::Cells(const Cube& cube) const {
    std::vector<std::string> cells;
    for (int row = 0; row < conditions_; ++row) {
        // The same bit order as in AnalysedRules: with three conditions, care 101 and value 001
        // read back as Y, -, N.
        const std::uint32_t bit = std::uint32_t{1} << (conditions_ - 1 - row);
        cells.push_back((cube.care & bit) == 0 ? "-" : (cube.value & bit) != 0 ? "N" : "Y");
    }
    return cells;
}

std::size_t Findings::CountOf(FindingKind kind) const {
    return static_cast<std::size_t>(std::count_if(
        findings_.begin(), findings_.end(), [kind](const Finding& f) { return f.kind == kind; }));
}

// Only a gap's text depends on the finding itself; the other kinds have a fixed sentence, and
// their rule numbers come from RulesText.
std::string Findings::Text(std::size_t finding) const {
    switch (Kind(finding)) {
    case FindingKind::Conflict:
        return "Equal conditions, different actions: an impossible combination.";
    case FindingKind::AmbiguousOverlap:
        return "The rules match a common case with different actions: the table is ambiguous, "
               "and code is not generated from it.";
    case FindingKind::HarmlessOverlap:
        return "The rules match a common case with the same actions: harmless, but the rules do "
               "not exclude each other.";
    case FindingKind::Gap: {
        std::string cells;
        for (const std::string& cell : Cells(GapCases(finding))) {
            cells += cell;
        }
        return "No rule covers the cases " + cells + " (conditions from the first down).";
    }
    case FindingKind::Unmarked:
        return "The rule marks no action.";
    case FindingKind::Redundant:
        return "Every case of the rule is covered by other rules with the same actions: deleting "
               "it changes nothing.";
    case FindingKind::Mergeable:
        return "The rules differ in one condition and take the same actions: Reduce merges them.";
    }
    return {};
}

} // namespace verilune
