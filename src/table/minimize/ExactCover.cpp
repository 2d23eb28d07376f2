/*
 * Splits the covered cases into connected parts of one action set, gathers the cubes that fit
 * inside each part, and has PartitionSearch work on the parts one after another, starting from the
 * given cover. A cube whose cases share a set cannot reach into two parts, so the parts are
 * independent and their cubes are simply joined at the end. The result counts as proven until a
 * search returns false.
 */
#include "ExactCover.h"

#include <algorithm>
#include <numeric>

#include "PartitionSearch.h"

namespace verilune {

namespace {

constexpr std::uint32_t NoPart = ~std::uint32_t{0};

// For every cube, its cases' action set when they all share one, else NoSet: a cube's value
// comes from its two halves along its lowest free condition, which have fewer free conditions.
std::vector<std::uint32_t> UniformSets(const CaseTable& cases) {
    const int n = cases.Conditions();
    const std::uint32_t all = cases.Cases();
    std::vector<std::uint32_t> uniform(static_cast<std::size_t>(all) * all, CaseTable::NoSet);
    for (std::uint32_t free = 0; free < all; ++free) {
        // Isolates the lowest set bit: free 110 gives 010, and the halves then have free 100. That
        // is a smaller number, so the ascending loop has already filled their entries.
        const std::uint32_t lowest = free & (~free + 1);
        const std::size_t halves = static_cast<std::size_t>(free ^ lowest) << n;
        for (std::uint32_t value = 0; value < all; ++value) {
            // A cube's value has no bits among its free ones. Other indexes name no cube and stay
            // NoSet, so each cube is gathered once.
            if ((value & free) != 0) {
                continue;
            }
            std::uint32_t& set = uniform[(static_cast<std::size_t>(free) << n) | value];
            if (free == 0) {
                set = cases.SetAt(value);
                continue;
            }
            const std::uint32_t one = uniform[halves | value];
            set = one == uniform[halves | value | lowest] ? one : CaseTable::NoSet;
        }
    }
    return uniform;
}

// Numbers the connected parts of each action set's cases; NoPart for uncovered cases.
std::vector<std::uint32_t> NumberParts(const CaseTable& cases, std::uint32_t& parts) {
    std::vector<std::uint32_t> partOf(cases.Cases(), NoPart);
    std::vector<std::uint32_t> waiting;
    parts = 0;
    for (std::uint32_t seed = 0; seed < cases.Cases(); ++seed) {
        if (partOf[seed] != NoPart || cases.SetAt(seed) == CaseTable::NoSet) {
            continue;
        }
        partOf[seed] = parts;
        waiting.push_back(seed);
        while (!waiting.empty()) {
            const std::uint32_t at = waiting.back();
            waiting.pop_back();
            for (int bit = 0; bit < cases.Conditions(); ++bit) {
                const std::uint32_t next = at ^ (std::uint32_t{1} << bit);
                // Neighbours differ in one answer. With two conditions, cases 00 and 11 of one set
                // are two parts if 01 and 10 have another. Marking a case as it is pushed keeps it
                // from being queued twice.
                if (partOf[next] == NoPart && cases.SetAt(next) == cases.SetAt(seed)) {
                    partOf[next] = parts;
                    waiting.push_back(next);
                }
            }
        }
        ++parts;
    }
    return partOf;
}

// The implicants are all the cubes inside the part, not just the largest: cubes that may not
// overlap can need a smaller one.
struct Part {
    std::vector<std::uint32_t> cases;
    std::vector<Cube> implicants;
    std::vector<Cube> best;
};

} // namespace

ExactCoverResult ExactCover(const CaseTable& cases, const Cover& start,
                            std::chrono::steady_clock::time_point deadline,
                            const WorkProgress* progress) {
    const int n = cases.Conditions();
    std::uint32_t count = 0;
    const std::vector<std::uint32_t> partOf = NumberParts(cases, count);
    std::vector<Part> parts(count);
    for (std::uint32_t caseNumber = 0; caseNumber < cases.Cases(); ++caseNumber) {
        if (partOf[caseNumber] != NoPart) {
            parts[partOf[caseNumber]].cases.push_back(caseNumber);
        }
    }
    {
        // This table has 4^n entries; the enclosing block frees it before the maps below allocate
        // an array of as many.
        const std::vector<std::uint32_t> uniform = UniformSets(cases);
        for (std::size_t index = 0; index < uniform.size(); ++index) {
            if (uniform[index] != CaseTable::NoSet) {
                const auto free = static_cast<std::uint32_t>(index >> n);
                const auto value = static_cast<std::uint32_t>(index) & (cases.Cases() - 1);
                parts[partOf[value]].implicants.push_back({Cube::AllConditions(n) & ~free, value});
            }
        }
    }
    for (const CoverRule& rule : start) {
        // The lowest case of a start cube stands for the whole cube, so it must be a covered one:
        // NoPart is no index into parts.
        parts[partOf[rule.cube.value]].best.push_back(rule.cube);
    }

    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Small parts go first, so more of them are finished if a later search stops; ties keep their
    // numbering order.
    std::stable_sort(order.begin(), order.end(), [&parts](std::uint32_t one, std::uint32_t two) {
        return parts[one].cases.size() < parts[two].cases.size();
    });
    SearchMaps maps{std::vector<std::int32_t>(cases.Cases(), -1),
                    std::vector<std::int32_t>(std::size_t{cases.Cases()} * cases.Cases(), -1)};
    ExactCoverResult result;
    result.proven = true;
    for (const std::uint32_t index : order) {
        Part& part = parts[index];
        // Once stopped, the parts left keep their start, unsearched.
        if (part.best.size() > 1 && result.proven) {
            PartitionSearch search(n, part.cases, std::move(part.implicants), maps);
            result.proven = search.Run(part.best, deadline, progress);
        }
        const std::uint32_t set = cases.SetAt(part.cases.front());
        for (const Cube& cube : part.best) {
            result.cover.push_back({cube, set});
        }
    }
    return result;
}

} // namespace verilune
