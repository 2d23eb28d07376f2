#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Findings.h"
#include "units/StringGrid.h"

namespace verilune {

class TfrmDecisionTable;

// The last analysis of the table page, for the findings panel. Its findings number columns, so,
// like the reported rules, it lapses by itself once the condition matrix changes.
class AnalysisReport {
public:
    // Keeps the findings and hands the table's navigator (F8, Shift+F8) one range per finding
    // that names rules: its first range. Gaps name no rule yet, so the navigator passes them by.
    void Show(Findings findings, TfrmDecisionTable& table);
    // The findings while they still number the same rules; nullptr before an analysis or after
    // a change.
    const Findings* Current(const StringGrid& conditions) const;
    // Counts the analyses shown: a list of the findings starts again when it changes.
    std::uint64_t Generation() const { return generation_; }

    // Makes the finding the one shown: its rules reported for the table page to mark, the first
    // of them current and scrolled to, the navigator at it. A gap, or a lapsed report, reports
    // no rule.
    void Select(std::size_t finding, TfrmDecisionTable& table) const;
    // The finding the navigator stands at, when it stands at one.
    std::optional<std::size_t> NavigatorFinding(const TfrmDecisionTable& table) const;

private:
    std::optional<Findings> findings_;
    std::uint64_t conditionsRevision_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<std::size_t> findingOfStep_; // the navigator's entries, by finding
    std::vector<int> stepOfFinding_;         // -1 for a gap
};

} // namespace verilune
