#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "Cover.h"

namespace verilune {

// Maps for one search at a time, sized for every case (2^n) and every cube (4^n, indexed by
// CubeIndex) of the table, reset by the search that filled them.
struct SearchMaps {
    std::vector<std::int32_t> localOfCase;
    std::vector<std::int32_t> implicantOfCube;
};

inline std::size_t CubeIndex(const Cube& cube, int conditions) {
    return (static_cast<std::size_t>(cube.Free(conditions)) << conditions) | cube.value;
}

// The fewest cubes that partition one connected set of cases of one action set: branch and
// bound over its implicants (every cube within the set; a partition may need cubes that are not
// prime). Each node takes the uncovered case with the fewest implicants still free (disjoint
// from the cubes chosen so far) and branches over those, largest first, so that the first dive
// is a good greedy partition. A node is cut when the cubes chosen plus a lower bound reach the
// best partition known. Two bounds, the cheap one first: a set of uncovered cases no two of which
// lie in one free implicant (each needs a cube of its own); and the Lagrangian relaxation of
// "each case in exactly one cube", whose weights are improved by subgradient steps (300 at the
// root, 100 at a node) and carried from node to node. The second one knows that cubes must not
// overlap, which the first does not, and cuts far more nodes on tables with scattered marks. The
// search stops at the deadline with the best partition found.
class PartitionSearch {
public:
    using Clock = std::chrono::steady_clock;

    // cases: the set's cases, ascending; implicants: every cube within them; start: a partition
    // to improve on.
    PartitionSearch(int conditions, const std::vector<std::uint32_t>& cases,
                    std::vector<Cube> implicants, SearchMaps& maps);
    ~PartitionSearch();
    PartitionSearch(const PartitionSearch&) = delete;
    PartitionSearch& operator=(const PartitionSearch&) = delete;

    // The best partition, and whether it is proven to have the fewest cubes.
    bool Run(std::vector<Cube>& best, Clock::time_point deadline);

private:
    const std::uint64_t* Level(int depth) const { return &levels_[Offset(depth)]; }
    std::uint64_t* Level(int depth) { return &levels_[Offset(depth)]; }
    std::size_t Offset(std::size_t index) const { return index * words_; }
    bool Free(std::uint32_t implicant, const std::uint64_t* left) const;
    bool Search(int depth);
    int PickCase(const std::uint64_t* left) const;
    int IndependentBound(const std::uint64_t* left) const;
    int LagrangianBound(const std::uint64_t* left, int target, int steps);
    bool TimeUp();

    const int conditions_;
    const std::vector<std::uint32_t>& cases_;
    const std::vector<Cube> implicants_;
    SearchMaps& maps_;
    const std::size_t words_;

    std::vector<std::uint64_t> masks_; // the cases of each implicant, words_ per implicant
    std::vector<std::uint32_t> listStart_;
    std::vector<std::uint32_t> lists_; // per case: its implicants, largest first
    std::vector<int> boundOrder_;      // cases with the fewest implicants first

    std::vector<std::uint64_t> levels_; // the uncovered cases at every depth
    std::vector<std::uint32_t> chosen_;
    // The Lagrangian bound's weights and subgradient per case, and the node's free implicants
    // and uncovered cases.
    std::vector<double> weights_;
    std::vector<double> gradient_;
    std::vector<std::uint32_t> freeNow_;
    std::vector<std::size_t> leftNow_;
    std::vector<Cube>* best_ = nullptr;
    int rootBound_ = 0;
    Clock::time_point deadline_;
    bool timeUp_ = false;
};

} // namespace verilune
