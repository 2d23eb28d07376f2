// Minimize against Reduce all at 8, 12, 16 and 20 conditions: the time of each and the rules they
// leave, on tables whose marks hang on a few conditions, with a little noise, so that both have
// work to do.
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_ReduceAll)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReduceAll)
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace verilune
