/*
 * Marks every case with the classes that cover it, then reads pairs and cubes back from those
 * marks. The first class of a case sits in first_, and later ones form a linked list through more_
 * and overflow_. Building the marks and comparing the pairs each count their work against the same
 * budget.
 */
#include "CaseCoverage.h"

#include <algorithm>

#include "units/Error.h"

namespace verilune {

namespace {

[[noreturn]] void RefuseOverlaps() {
    throw Error("Cannot analyse: the rules overlap too often to be compared case by case.");
}

} // namespace

CaseCoverage::CaseCoverage(const AnalysedRules& rules)
    : first_(std::size_t{1} << rules.conditions, None), more_(first_.size(), None),
      budget_(std::max<std::uint64_t>(8 * first_.size(), std::uint64_t{1} << 24)) {
    std::uint64_t visits = 0;
    for (std::uint32_t k = 0; k < rules.Classes(); ++k) {
        const Cube& cube = rules.classCubes[k];
        visits += cube.Size(rules.conditions);
        // Checked before the class is walked, so the one that passes the budget is never marked.
        if (visits > budget_) {
            RefuseOverlaps();
        }
        ForEachCase(cube, rules.conditions, [&](std::uint32_t caseNumber) {
            if (first_[caseNumber] == None) {
                first_[caseNumber] = k;
                return;
            }
            // New entries go to the head of the list: classes 0, 2, 5 on one case are visited as
            // 0, 5, 2.
            overflow_.push_back({k, more_[caseNumber]});
            more_[caseNumber] = static_cast<std::uint32_t>(overflow_.size() - 1);
        });
    }
}

int CaseCoverage::ClassWith(const AnalysedRules& rules, const Cube& cube) const {
    int found = -1;
    ForEachClass(cube.value, [&](std::uint32_t k) {
        const Cube& other = rules.classCubes[k];
        if (other.care == cube.care && other.value == cube.value) {
            found = static_cast<int>(k);
        }
    });
    return found;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>>
CaseCoverage::OverlappingPairs(const AnalysedRules& rules) const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    std::vector<std::uint32_t> here;
    std::uint64_t checks = 0;
    for (std::uint32_t caseNumber = 0; caseNumber < first_.size(); ++caseNumber) {
        if (more_[caseNumber] == None) {
            continue;
        }
        here.clear();
        ForEachClass(caseNumber, [&](std::uint32_t k) { here.push_back(k); });
        checks += here.size() * here.size();
        if (checks > budget_) {
            RefuseOverlaps();
        }
        for (std::size_t a = 0; a < here.size(); ++a) {
            for (std::size_t b = a + 1; b < here.size(); ++b) {
                // Two cubes meet first at the case that sets the free bits of both to 0.
                const Cube& one = rules.classCubes[here[a]];
                const Cube& two = rules.classCubes[here[b]];
                // With three conditions, Y-- and --N share the cases 001 and 011. Their values 000
                // and 001 combine to 001, so the pair is taken there and skipped at 011.
                if ((one.value | two.value) == caseNumber) {
                    // The list does not run in class order, so the lower class is put first here.
                    pairs.emplace_back(std::min(here[a], here[b]), std::max(here[a], here[b]));
                }
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace verilune
