// Minimize against Reduce all at 8, 12, 16 and 20 conditions: the time of each and the rules they
// leave, on tables whose marks hang on a few conditions, with a little noise, so that both have
// work to do; and Minimize on scattered tables of 7 and 8 conditions, the exact search's hardest
// kind, which it proves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <utility>

#include "ScaleTable.h"
#include "table/FormDecisionTable.h"
#include "table/ReduceAll.h"
#include "table/minimize/Minimize.h"

namespace verilune {
namespace {

// The scale benchmarks' table of 20 actions, marked anew: every action hangs on the same five
// conditions, each in its own way, and one cell in 256 is drawn at random.
std::unique_ptr<bench_support::Document> StructuredTable(int conditions) {
    constexpr int Decisive = 5;
    auto document = std::make_unique<bench_support::Document>();
    document->Build(conditions);
    std::mt19937 random(static_cast<std::uint32_t>(conditions));
    int bits[Decisive];
    for (int& bit : bits) {
        bit = static_cast<int>(random() % static_cast<std::uint32_t>(conditions));
    }
    StringGrid& marks = document->table.sgrActions;
    for (int action = 0; action < marks.RowCount(); ++action) {
        const std::uint32_t taken = random();
        for (int rule = 0; rule < marks.ColCount(); ++rule) {
            int key = 0;
            for (const int bit : bits) {
                key = key * 2 + ((rule >> bit) & 1);
            }
            const bool noise = random() % 256 == 0;
            const bool marked = noise ? random() % 2 == 0 : ((taken >> key) & 1) != 0;
            marks.SetCell(rule, action, marked ? "X" : "-");
        }
    }
    return document;
}

// A table of the kind that keeps the exact search busiest: n conditions, three of the actions
// hanging on a random few conditions each in its own way, and one cell in 15 drawn at random ("x"
// or "X"), so that each action set is a large region full of scattered holes.
std::unique_ptr<bench_support::Document> ScatteredTable(int conditions, std::uint32_t seed) {
    auto document = std::make_unique<bench_support::Document>();
    document->Build(conditions);
    std::mt19937 random(seed);
    const std::uint32_t decisive = random() & ((1u << conditions) - 1);
    const std::uint32_t marks = random();
    StringGrid& grid = document->table.sgrActions;
    for (int rule = 0; rule < grid.ColCount(); ++rule) {
        const std::uint32_t key = static_cast<std::uint32_t>(rule) & decisive;
        for (int row = 0; row < 3; ++row) {
            const bool taken =
                ((marks >> ((key * 3 + static_cast<std::uint32_t>(row)) % 32)) & 1) != 0;
            const bool noise = random() % 15 == 0;
            grid.SetCell(rule, row, noise ? (random() % 3 == 0 ? "x" : "X") : taken ? "X" : "-");
        }
    }
    return document;
}

// Runs the command on a fresh table per iteration, timing the command alone; gives its last result.
template <typename Command> auto TimeOnFreshTables(benchmark::State& state, Command command) {
    const int conditions = static_cast<int>(state.range(0));
    decltype(command(std::declval<TfrmDecisionTable&>())) result{};
    for (auto _ : state) {
        state.PauseTiming();
        auto document = StructuredTable(conditions);
        state.ResumeTiming();
        result = command(document->table);
    }
    state.counters["rules"] = result.rulesBefore;
    state.counters["rules after"] = result.rulesAfter;
    return result;
}

void BM_Minimize(benchmark::State& state) {
    const MinimizeResult result =
        TimeOnFreshTables(state, [](TfrmDecisionTable& table) { return Minimize(table); });
    state.counters["proven"] = result.proven ? 1 : 0;
}

// Minimize on 20 scattered tables (seeds 0 to 19) per iteration: the time of all 20 and of the
// slowest, how many of them the search proved, and the rules they keep in all.
void BM_MinimizeScattered(benchmark::State& state) {
    constexpr std::uint32_t Tables = 20;
    const int conditions = static_cast<int>(state.range(0));
    int proven = 0;
    int rulesAfter = 0;
    double slowest = 0;
    for (auto _ : state) {
        proven = 0;
        rulesAfter = 0;
        for (std::uint32_t seed = 0; seed < Tables; ++seed) {
            state.PauseTiming();
            auto document = ScatteredTable(conditions, seed);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            const MinimizeResult result = Minimize(document->table);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            proven += result.proven ? 1 : 0;
            rulesAfter += result.rulesAfter;
        }
    }
    state.counters["tables"] = Tables;
    state.counters["proven"] = proven;
    state.counters["rules after"] = rulesAfter;
    state.counters["slowest ms"] = slowest;
}

void BM_ReduceAll(benchmark::State& state) {
    const ReduceAllResult result =
        TimeOnFreshTables(state, [](TfrmDecisionTable& table) { return ReduceAll(table); });
    state.counters["passes"] = result.passes;
}

BENCHMARK(BM_Minimize)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Minimize)
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_MinimizeScattered)
    ->Arg(7)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_ReduceAll)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReduceAll)
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace verilune
