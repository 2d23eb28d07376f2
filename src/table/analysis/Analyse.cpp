#include "Analyse.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "AnalysedRules.h"
#include "CaseCoverage.h"
#include "RulesByKey.h"
#include "table/FormDecisionTable.h"
#include "table/minimize/CaseTable.h"
#include "table/minimize/ExactCover.h"
#include "table/minimize/GreedyCover.h"

namespace verilune {

namespace {

// The exact search for the gaps' fewest rules, on tables small enough for it to end at once;
// where it takes longer, the best cover found by then stands.
constexpr std::chrono::milliseconds GapSearchTime{50};
constexpr int GapSearchConditions = 8;

class Analyser {
public:
    Analyser(const StringGrid& conditions, const StringGrid& actions)
        : rules_(conditions, actions), bySet_(rules_, rules_.markedSet),
          byText_(rules_, rules_.exactText), coverage_(rules_), findings_(rules_.conditions) {}

    Findings Run() {
        WithinClasses();
        BetweenClasses();
        Gaps();
        for (int rule = 0; rule < rules_.Rules(); ++rule) {
            if (rules_.markedSet[static_cast<std::size_t>(rule)] == 0) {
                findings_.Add(FindingKind::Unmarked, {rule});
            }
        }
        Redundant();
        Mergeable();
        findings_.Sort();
        return std::move(findings_);
    }

private:
    std::vector<int> ClassRules(std::uint32_t k) const {
        return {rules_.classRules.begin() + rules_.classStart[k],
                rules_.classRules.begin() + rules_.classStart[k + 1]};
    }

    // Rules with equal conditions: a conflict when their action texts differ (Check
    // Consistency's impossible combination); those among them with equal texts are duplicates,
    // a harmless overlap.
    void WithinClasses() {
        for (std::uint32_t k = 0; k < rules_.Classes(); ++k) {
            const std::vector<int> members = ClassRules(k);
            if (members.size() < 2) {
                continue;
            }
            const std::vector<std::uint32_t> texts = byText_.KeysOf(k);
            if (texts.size() > 1) {
                findings_.Add(FindingKind::Conflict, members);
            }
            for (const std::uint32_t text : texts) {
                if (byText_.Count(k, text) > 1) {
                    findings_.Add(FindingKind::HarmlessOverlap, byText_.With(k, text));
                }
            }
        }
    }

    // Classes that share a case: each action set of the one against each of the other.
    void BetweenClasses() {
        overlapping_.assign(rules_.Classes(), false);
        for (const auto& [a, b] : coverage_.OverlappingPairs(rules_)) {
            overlapping_[a] = overlapping_[b] = true;
            for (const std::uint32_t set : SetsOf(a)) {
                for (const std::uint32_t other : SetsOf(b)) {
                    std::vector<int> together = bySet_.With(a, set);
                    const std::vector<int> more = bySet_.With(b, other);
                    together.insert(together.end(), more.begin(), more.end());
                    std::sort(together.begin(), together.end());
                    findings_.Add(set == other ? FindingKind::HarmlessOverlap
                                               : FindingKind::AmbiguousOverlap,
                                  together);
                }
            }
        }
    }

    // The class's marked sets in the order of their first rules, found once per class: a class
    // may overlap many others.
    const std::vector<std::uint32_t>& SetsOf(std::uint32_t k) {
        auto found = setsOfClass_.find(k);
        if (found == setsOfClass_.end()) {
            found = setsOfClass_.emplace(k, bySet_.KeysOf(k)).first;
        }
        return found->second;
    }

    void Gaps() {
        std::vector<std::uint32_t> sets(coverage_.Cases(), CaseTable::NoSet);
        bool any = false;
        for (std::uint32_t caseNumber = 0; caseNumber < coverage_.Cases(); ++caseNumber) {
            if (!coverage_.Covered(caseNumber)) {
                sets[caseNumber] = 0;
                any = true;
            }
        }
        if (!any) {
            return;
        }
        const CaseTable gaps(rules_.conditions, std::move(sets));
        Cover cover = GreedyCover(gaps);
        if (rules_.conditions <= GapSearchConditions) {
            cover = ExactCover(gaps, cover, std::chrono::steady_clock::now() + GapSearchTime).cover;
        }
        std::sort(cover.begin(), cover.end(), [](const CoverRule& a, const CoverRule& b) {
            return a.cube.value < b.cube.value;
        });
        for (const CoverRule& rule : cover) {
            findings_.AddGap(rule.cube);
        }
    }

    // A rule is redundant when each of its cases is covered by another rule with its actions:
    // one of its own class, or of a class that covers that case.
    void Redundant() {
        for (int rule = 0; rule < rules_.Rules(); ++rule) {
            const std::uint32_t k = rules_.classOf[static_cast<std::size_t>(rule)];
            const std::uint32_t set = rules_.markedSet[static_cast<std::size_t>(rule)];
            const bool twin = bySet_.Count(k, set) > 1;
            if (twin || (overlapping_[k] && CoveredByOthers(k, set))) {
                findings_.Add(FindingKind::Redundant, {rule});
            }
        }
    }

    bool CoveredByOthers(std::uint32_t k, std::uint32_t set) const {
        return AllCases(rules_.classCubes[k], rules_.conditions, [&](std::uint32_t caseNumber) {
            bool covered = false;
            coverage_.ForEachClass(caseNumber, [&](std::uint32_t other) {
                if (other != k && !covered) {
                    covered = bySet_.Count(other, set) > 0;
                }
            });
            return covered;
        });
    }

    // Per rule, the first later rule it merges with: conditions that differ in one row (a Y
    // against an N, or either against a -), the same action texts.
    void Mergeable() {
        const int n = rules_.conditions;
        for (int rule = 0; rule < rules_.Rules(); ++rule) {
            const Cube& cube = rules_.cubes[static_cast<std::size_t>(rule)];
            int partner = -1;
            for (int row = 0; row < n; ++row) {
                const std::uint32_t bit = std::uint32_t{1} << (n - 1 - row);
                if ((cube.care & bit) != 0) {
                    Consider(rule, {cube.care, cube.value ^ bit}, partner);
                    Consider(rule, {cube.care & ~bit, cube.value & ~bit}, partner);
                } else {
                    Consider(rule, {cube.care | bit, cube.value}, partner);
                    Consider(rule, {cube.care | bit, cube.value | bit}, partner);
                }
            }
            if (partner >= 0) {
                findings_.Add(FindingKind::Mergeable, {rule, partner});
            }
        }
    }

    void Consider(int rule, const Cube& cube, int& partner) const {
        const int k = coverage_.ClassWith(rules_, cube);
        if (k < 0) {
            return;
        }
        const int candidate = byText_.FirstAfter(
            static_cast<std::uint32_t>(k), rules_.exactText[static_cast<std::size_t>(rule)], rule);
        if (candidate >= 0 && (partner < 0 || candidate < partner)) {
            partner = candidate;
        }
    }

    AnalysedRules rules_;
    RulesByKey bySet_;
    RulesByKey byText_;
    CaseCoverage coverage_;
    Findings findings_;
    std::vector<bool> overlapping_; // by class: shares a case with another class
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> setsOfClass_;
};

} // namespace

Findings Analyse(const StringGrid& conditions, const StringGrid& actions) {
    return Analyser(conditions, actions).Run();
}

Findings Analyse(const TfrmDecisionTable& table) {
    return Analyse(table.sgrConditions, table.sgrActions);
}

std::vector<Cube> GapRules(const Findings& findings) {
    std::vector<Cube> rules;
    for (std::size_t finding = 0; finding < findings.Count(); ++finding) {
        if (findings.Kind(finding) == FindingKind::Gap) {
            rules.push_back(findings.GapCases(finding));
        }
    }
    return rules;
}

bool HasFault(const Findings& findings) {
    return findings.CountOf(FindingKind::Conflict) > 0 ||
           findings.CountOf(FindingKind::AmbiguousOverlap) > 0 ||
           findings.CountOf(FindingKind::Gap) > 0;
}

} // namespace verilune
