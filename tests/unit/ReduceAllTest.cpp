// Reduce all against Reduce repeated by hand, and its progress.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SameGrid.h"
#include "TableDocument.h"
#include "table/ReduceAll.h"

namespace verilune {
namespace {

using testing_support::ExpectSameGrid;
using testing_support::Rows;
using testing_support::RowsOf;
using testing_support::SetRows;
using testing_support::TableDocument;

// Stops after a given number of passes and remembers what it was told.
class StopAfter : public PassProgress {
public:
    explicit StopAfter(int passes) : passes_(passes) {}
    // The call is recorded before the answer is given, so told also holds the call that was
    // answered with a stop. With passes_ 1 the first call, after pass 1, already answers 1 < 1,
    // which is false.
    bool KeepGoing(int passesDone, int rulesLeft) override {
        told.push_back({passesDone, rulesLeft});
        return passesDone < passes_;
    }
    std::vector<std::pair<int, int>> told;

private:
    int passes_;
};

// A built table whose actions hang on some of its conditions, mostly.
void FillRandom(TableDocument& document, std::mt19937& random) {
    // One to nine conditions, so a built table has from 2 to 512 rules.
    const int conditions = 1 + static_cast<int>(random() % 9);
    std::string text;
    for (int line = 0; line < conditions; ++line) {
        text += "C" + std::to_string(line) + "\r\n";
    }
    document.Build(text, "A\r\nB");
    // One random word serves as the mask for both action rows: row 0 reads it from bit 0 up and
    // row 1 from bit 8 up.
    const std::uint32_t decisive = random();
    StringGrid& actions = document.table.sgrActions;
    for (int rule = 0; rule < actions.ColCount(); ++rule) {
        for (int row = 0; row < 2; ++row) {
            // A condition whose bit is clear in the row's mask has no say in that row's marks,
            // which leaves rules that can merge. With mask 101, rules 4 (100) and 6 (110) both
            // keep 100, an odd number of bits, and both get X.
            const unsigned bits = static_cast<unsigned>(rule) & (decisive >> (row * 8));
            // About one cell in twenty is flipped, so that some merges are blocked in irregular
            // places.
            const bool noise = random() % 20 == 0;
            actions.SetCell(rule, row, ((__builtin_popcount(bits) & 1) != 0) != noise ? "X" : "-");
        }
    }
}

TEST(ReduceAll, MatchesReduceRepeatedUntilNothingMerges) {
    // The fixed seed gives the same 200 tables on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int table = 0; table < 200; ++table) {
        TableDocument all;
        FillRandom(all, random);
        TableDocument byHand;
        byHand.table.sgrConditions = all.table.sgrConditions;
        byHand.table.sgrActions = all.table.sgrActions;
        // Read before ReduceAll, which shrinks the grid.
        const int rules = all.table.sgrConditions.ColCount();

        const ReduceAllResult result = ReduceAll(all.table);
        int passes = 0;
        // No column count is -1, so the first pass always runs. The loop ends after a pass that
        // leaves the count alone, and that pass is counted too, as ReduceAll counts it: 8, 4, 2,
        // 1, 1 rules make four passes.
        for (int before = -1; before != byHand.table.sgrConditions.ColCount(); ++passes) {
            before = byHand.table.sgrConditions.ColCount();
            byHand.table.ReduceRules();
        }
        const std::string what = "table " + std::to_string(table);
        ExpectSameGrid(all.table.sgrConditions, byHand.table.sgrConditions, what, 2, 2);
        ExpectSameGrid(all.table.sgrActions, byHand.table.sgrActions, what, 2, 2);
        EXPECT_EQ(all.table.Modified(), byHand.table.Modified());
        EXPECT_EQ(result.passes, passes);
        EXPECT_EQ(result.rulesBefore, rules);
        EXPECT_EQ(result.rulesAfter, all.table.sgrConditions.ColCount());
        EXPECT_FALSE(result.stopped);
    }
}

TEST(ReduceAll, ThreeConditionsAllMarkedTakeThreeMergingPassesAndOneMore) {
    TableDocument document;
    document.Build("A\r\nB\r\nC", "Act");
    for (int rule = 0; rule < 8; ++rule) {
        document.table.sgrActions.SetCell(rule, 0, "X");
    }
    // Clears the mark left by the setup, so that Modified at the end comes from the reduction.
    document.table.MarkSaved();
    // The limit lies far above the four passes needed, so this progress only records.
    StopAfter never(100);
    const ReduceAllResult result = ReduceAll(document.table, &never);
    EXPECT_EQ(result.passes, 4);
    EXPECT_EQ(result.rulesAfter, 1);
    EXPECT_EQ(RowsOf(document.table.sgrConditions), (Rows{"-", "-", "-"}));
    // Asked after each pass that merged, with the rules left.
    EXPECT_EQ(never.told, (std::vector<std::pair<int, int>>{{1, 4}, {2, 2}, {3, 1}}));
    EXPECT_TRUE(document.table.Modified());
}

TEST(ReduceAll, StopsWhenTheProgressSaysSoAndKeepsThePassesDone) {
    TableDocument document;
    document.Build("A\r\nB\r\nC", "Act");
    for (int rule = 0; rule < 8; ++rule) {
        document.table.sgrActions.SetCell(rule, 0, "X");
    }
    StopAfter one(1);
    const ReduceAllResult result = ReduceAll(document.table, &one);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(result.rulesAfter, 4);
    // The pass that was done merged the pairs differing in C alone, such as YYY and YYN into YY-.
    // Stopping does not take it back.
    EXPECT_EQ(RowsOf(document.table.sgrConditions), (Rows{"YYNN", "YNYN", "----"}));
}

TEST(ReduceAll, ATableWithNothingToMergeRunsOnePassAndStaysUnmodified) {
    TableDocument document;
    document.Build("A", "Act");
    // The two rules differ in their marks, so they must not become one.
    SetRows(document.table.sgrActions, {"X-"});
    document.table.MarkSaved();
    StopAfter never(100);
    const ReduceAllResult result = ReduceAll(document.table, &never);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(result.rulesAfter, 2);
    // A pass that merges nothing ends the run without asking the progress.
    EXPECT_TRUE(never.told.empty());
    EXPECT_FALSE(document.table.Modified());
}

} // namespace
} // namespace verilune
