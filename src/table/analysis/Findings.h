#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/FindingSteps.h"
#include "table/minimize/Cover.h"

namespace verilune {

// What Analyse finds, in this order in its list.
enum class FindingKind : std::uint8_t {
    Conflict,         // equal conditions, different actions: what Check Consistency reports
    AmbiguousOverlap, // rules match a common case with different actions: the code export refuses
    HarmlessOverlap,  // rules match a common case with the same actions: not exclusive
    Gap,              // cases no rule covers, as one rule of the fewest that cover exactly them
    Unmarked,         // a rule without a mark: what Check Completeness reports
    Redundant,        // every case it covers is covered by other rules with the same actions
    Mergeable,        // differ in one condition, the same actions: what Reduce merges
};

// "conflict", "overlap with different actions", ...
const char* KindName(FindingKind kind);

// The findings of one analysis, kept compact: a million of them are a few tens of megabytes,
// their texts made only when asked for (a list shows a screenful at a time).
class Findings {
public:
    explicit Findings(int conditions = 0) : conditions_(conditions) {}

    void Add(FindingKind kind, const std::vector<int>& ascendingRules);
    // A gap: the cases of the cube, which no rule covers.
    void AddGap(const Cube& cases);
    // Orders the findings by kind, then by their first rule (gaps by their cases).
    void Sort();

    std::size_t Count() const { return findings_.size(); }
    FindingKind Kind(std::size_t finding) const { return findings_[finding].kind; }
    std::vector<RuleRange> Rules(std::size_t finding) const;
    // The rules as ranges, "3-5,9"; empty for a gap.
    std::string RulesText(std::size_t finding) const;
    // The same cut after the first ranges, ending in ",..." then: a list's line shows that much
    // of half a million scattered rules, not a text of megabytes to lay out at every paint.
    std::string RulesText(std::size_t finding, std::size_t mostRanges) const;
    // A short text: what the finding means; a gap names its cases as condition cells, "YN--".
    std::string Text(std::size_t finding) const;
    // The gap's cases; only for a gap.
    const Cube& GapCases(std::size_t finding) const;
    // The condition cells of a cube, row 0 first: "Y", "N" or "-" each.
    std::vector<std::string> Cells(const Cube& cube) const;
    int Conditions() const { return conditions_; }
    std::size_t CountOf(FindingKind kind) const;

private:
    struct Finding {
        FindingKind kind;
        std::uint32_t firstRange; // into ranges_, or into gaps_ for a gap
        std::uint32_t rangeCount;
        int firstRule; // the order within the kind; -1 for a gap
    };
    int conditions_;
    std::vector<Finding> findings_;
    std::vector<RuleRange> ranges_;
    std::vector<Cube> gaps_;
};

} // namespace verilune
