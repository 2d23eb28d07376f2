// The code generator's tree builders look at the stop all along their work, the exact search
// included, and a stop ends the build there; watched and not stopped, they build the very tree
// they build unwatched.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "codegen/TreeBuilding.h"
#include "unit/CancelChecks.h"

namespace verilune {
namespace {

using testing_support::CountingProgress;
using testing_support::StopAtCheck;

std::vector<std::uint32_t> RandomOutcomes(int conditions, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> outcomes(std::size_t{1} << conditions);
    for (std::uint32_t& outcome : outcomes) {
        outcome = random() % 4;
    }
    return outcomes;
}

struct BuildCase {
    const char* name;
    TreeOptions options;
    // The checks the build makes at 12 conditions of random outcomes, where every condition
    // changes some outcome of every sub-table.
    int checks;
};

const BuildCase Builds[] = {
    // One split, 8 batches of 2^16 of the exact search's 3^12 sub-tables, 12 levels of the tree
    // in table order.
    {"ExactSearch", TreeOptions{}, 1 + 8 + 12},
    // A split of each sub-table while more than 4 conditions are open, 2^9 - 1 of them, then an
    // exact search of each of the 2^9 sub-tables; and the tree in table order.
    {"GreedyTop", TreeOptions{4, 3}, 511 + 512 + 12},
};

void PrintTo(const BuildCase& build, std::ostream* out) {
    *out << build.name;
}

class TreeBuildStop : public testing::TestWithParam<BuildCase> {};

TEST_P(TreeBuildStop, EndsAtTheCheckThatSeesTheStop) {
    constexpr int Conditions = 12;
    const std::vector<std::uint32_t> outcomes = RandomOutcomes(Conditions, 5);
    const TreeOptions& options = GetParam().options;
    CountingProgress counting;
    const ChosenTree watched = BuildDecisionTree(outcomes, Conditions, options, counting);
    const ChosenTree unwatched = BuildDecisionTree(outcomes, Conditions, options);
    EXPECT_EQ(watched.root, unwatched.root);
    EXPECT_EQ(watched.tree.Size(), unwatched.tree.Size());
    EXPECT_EQ(watched.expectedTests, unwatched.expectedTests);
    EXPECT_EQ(watched.exact, unwatched.exact);
    ASSERT_EQ(counting.checks, GetParam().checks);
    for (const int stopAt : {1, 2, counting.checks / 2, counting.checks}) {
        SCOPED_TRACE(stopAt);
        const StopAtCheck stop(stopAt);
        EXPECT_THROW(BuildDecisionTree(outcomes, Conditions, options, stop), WorkStopped);
        EXPECT_EQ(stop.checks, stopAt); // nothing more looked at, nothing more built
    }
    const StopAtCheck tooLate(counting.checks + 1);
    EXPECT_EQ(BuildDecisionTree(outcomes, Conditions, options, tooLate).root, unwatched.root);
}

INSTANTIATE_TEST_SUITE_P(Builders, TreeBuildStop, testing::ValuesIn(Builds),
                         [](const testing::TestParamInfo<BuildCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace verilune
