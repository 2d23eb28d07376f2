#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "Cover.h"
#include "ImplicantCases.h"

namespace verilune {

class WorkProgress;

// The fewest cubes that partition one connected set of cases of one action set: branch and
// bound over its implicants (every cube within the set; a partition may need cubes that are not
// prime). The bound is the Lagrangian relaxation of "each case in exactly one cube": weights u
// per case give the bound sum(u) + the sum over implicants C of min(0, 1 - u(C)), raised by
// subgradient steps (up to 3000 at the root, 500 at a node, each node starting from its parent's
// best weights), and taken for each connected component of the cases left on its own, rounded up
// there, as each component needs a whole number of cubes. A cheaper bound goes first: uncovered
// cases no two of which lie in one free implicant. The same weights price every implicant: one
// whose reduced cost 1 - u(C) lifts the bound to the best partition known cannot be in a better
// one anywhere below the node, and is dropped (reduced-cost fixing). Each node takes the
// uncovered case with the fewest implicants left and branches over those, cheapest first, so
// that the first dive follows the relaxation to a good partition. After that first partition
// smaller than the start, the search deepens iteratively: it looks for a partition as small as
// the lower bound, then one cube larger, and so on, so that every round prunes with the tightest
// limit there is, and the first partition found is the smallest. The search stops at the
// deadline, or soon after a stop is asked for, with the best partition found.
class PartitionSearch {
public:
    using Clock = std::chrono::steady_clock;

    // cases: the set's cases, ascending; implicants: every cube within them.
    PartitionSearch(int conditions, const std::vector<std::uint32_t>& cases,
                    std::vector<Cube> implicants, SearchMaps& maps);
    PartitionSearch(const PartitionSearch&) = delete;
    PartitionSearch& operator=(const PartitionSearch&) = delete;

    // Improves best, a partition to start from, and tells whether it is proven to have the fewest
    // cubes. progress, when given, is asked whether to stop as often as the clock is read.
    bool Run(std::vector<Cube>& best, Clock::time_point deadline,
             const WorkProgress* progress = nullptr);

private:
    // What a node knows: its uncovered cases, the implicants still allowed (within them and not
    // priced out), the weights it starts from and their reduced costs.
    struct Node {
        std::vector<std::uint64_t> left;
        std::vector<std::uint32_t> allowed;
        std::vector<double> weights;
        std::vector<double> reducedCost;       // per allowed implicant
        std::vector<std::int32_t> componentOf; // per case left: its connected component
        std::vector<double> componentBound;    // the Lagrangian bound of each component
        int bound = 0;                         // the sum of those, each rounded up
    };

    bool Search(int depth);
    int IndependentBound(const std::uint64_t* left) const;
    void NumberComponents(Node& node);
    int LagrangianBound(Node& node, int target, int steps, double firstStep);
    int ChildBound(const Node& node, std::uint32_t implicant, double cost) const;
    bool TimeUp();

    const int conditions_;
    const std::vector<std::uint32_t>& cases_;
    SearchMaps& maps_;
    const ImplicantCases index_;

    std::vector<Node> atDepth_; // one per depth, reused
    std::vector<std::uint32_t> chosen_;
    std::vector<std::uint32_t> mark_; // per implicant: the node that allows it
    std::uint32_t stamp_ = 0;
    std::vector<double> bestWeights_;
    std::vector<double> gradient_;
    std::vector<std::uint32_t> leftNow_;
    std::vector<Cube>* best_ = nullptr;
    int limit_ = 0;      // the search looks for a partition with fewer cubes
    bool found_ = false; // and has found one
    Clock::time_point deadline_;
    const WorkProgress* progress_ = nullptr;
    bool timeUp_ = false;
};

} // namespace verilune
