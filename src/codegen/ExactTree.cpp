// The exact tree: every sub-table is a choice of "holds", "does not hold" or "open" per
// condition, a number in base 3 with digit 2 for open. A sub-table's two halves along an open
// condition have smaller numbers, so one pass in increasing order sees them first.
#include "TreeBuilding.h"

#include <algorithm>
#include <limits>

#include "Bits.h"

namespace verilune {

namespace {

// A sub-table's entry: its outcome with this flag when all its inputs share one, else the sum of
// the tests its best tree makes over all its inputs (at most 16 * 2^16 at the exact limit).
constexpr std::uint32_t Uniform = std::uint32_t{1} << 31;
// The sub-tables filled between two looks at the stop: about a millisecond's work.
constexpr std::size_t StopLookBatch = std::size_t{1} << 16;

std::uint32_t TestsIn(std::uint32_t entry) {
    return (entry & Uniform) != 0 ? 0 : entry;
}

class ExactSearch {
public:
    ExactSearch(const std::vector<std::uint32_t>& local, const std::vector<int>& conditions)
        : local_(local), conditions_(conditions), width_(static_cast<int>(conditions.size())) {
        power_.push_back(1);
        for (int j = 0; j < width_; ++j) {
            power_.push_back(power_.back() * 3);
        }
        entries_.resize(power_.back());
    }

    void Fill(const WorkProgress& progress) {
        // The digits as two masks: bit j of ones where digit j is 1, of open where it is 2.
        std::uint32_t ones = 0; // also the input of a sub-table without an open digit
        std::uint32_t open = 0;
        int openCount = 0;
        for (std::size_t start = 0; start < entries_.size(); start += StopLookBatch) {
            if (start != 0) {
                StopIfAsked(progress);
            }
            const std::size_t end = std::min(entries_.size(), start + StopLookBatch);
            for (std::size_t table = start; table < end; ++table) {
                entries_[table] =
                    open == 0 ? (Uniform | local_[ones]) : Combine(table, open, openCount);
                // The next number in base 3: the digits 2 below the lowest digit under 2 become
                // 0, and that one goes from 0 to 1 or from 1 to 2.
                const std::uint32_t carried = open & ~(open + 1);
                open &= ~carried;
                const std::uint32_t bit = carried + 1;
                openCount -= BitIndex(bit); // the carried digits are the ones below it
                if ((ones & bit) != 0) {
                    ones &= ~bit;
                    open |= bit;
                    ++openCount;
                } else {
                    ones |= bit;
                }
            }
        }
    }

    int Build(DecisionTree& tree) const {
        std::vector<int> digits(static_cast<std::size_t>(width_), 2);
        return BuildFrom(tree, entries_.size() - 1, digits, width_);
    }

private:
    std::uint32_t Combine(std::size_t table, std::uint32_t open, int openCount) const {
        const std::uint32_t ownTests = std::uint32_t{1} << openCount;
        std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
        bool first = true;
        for (std::uint32_t rest = open; rest != 0; rest &= rest - 1) {
            const int j = BitIndex(rest & (~rest + 1));
            const std::uint32_t holds = entries_[table - 2 * power_[j]];
            const std::uint32_t fails = entries_[table - power_[j]];
            if (first && (holds & Uniform) != 0 && holds == fails) {
                return holds; // one split with two equal uniform halves: uniform itself
            }
            first = false;
            const std::uint32_t tests = ownTests + TestsIn(holds) + TestsIn(fails);
            best = tests < best ? tests : best;
        }
        return best;
    }

    int BuildFrom(DecisionTree& tree, std::size_t table, std::vector<int>& digits, int open) const {
        const std::uint32_t entry = entries_[table];
        if ((entry & Uniform) != 0) {
            return tree.Leaf(entry & ~Uniform);
        }
        const std::uint32_t ownTests = std::uint32_t{1} << open;
        for (int j = 0; j < width_; ++j) {
            if (digits[j] != 2) {
                continue;
            }
            const std::size_t holds = table - 2 * power_[j];
            const std::size_t fails = table - power_[j];
            if (ownTests + TestsIn(entries_[holds]) + TestsIn(entries_[fails]) != entry) {
                continue;
            }
            digits[j] = 0;
            const int yes = BuildFrom(tree, holds, digits, open - 1);
            digits[j] = 1;
            const int no = BuildFrom(tree, fails, digits, open - 1);
            digits[j] = 2;
            return tree.Test(conditions_[j], yes, no);
        }
        return -1; // not reached: the entry is the sum of one of its splits
    }

    const std::vector<std::uint32_t>& local_;
    const std::vector<int>& conditions_;
    const int width_;
    std::vector<std::size_t> power_;
    std::vector<std::uint32_t> entries_;
};

} // namespace

int BuildExactTree(DecisionTree& tree, const std::vector<std::uint32_t>& local,
                   const std::vector<int>& conditions, const WorkProgress& progress) {
    ExactSearch search(local, conditions);
    search.Fill(progress);
    return search.Build(tree);
}

} // namespace verilune
