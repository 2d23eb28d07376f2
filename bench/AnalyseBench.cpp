// Analyse at scale: a full table of 20 conditions and 20 actions (a million rules, each mergeable
// with a neighbour), the same reduced by one pass, the same with two huge classes of equal
// conditions, and a reduced random table whose rules of many widths overlap nowhere; all in the
// time the GUI gives a command with progress.
#include <benchmark/benchmark.h>

#include "ScaleTable.h"
#include "support/CodegenTables.h"
#include "table/analysis/Analyse.h"

namespace verilune {
namespace {

void BM_Analyse_Full(benchmark::State& state) {
    const auto document = bench_support::MarkedTable(static_cast<int>(state.range(0)));
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = Analyse(document->table).Count();
    }
    state.counters["rules"] = document->table.sgrConditions.ColCount();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Analyse_Full)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Analyse_ReducedOnce(benchmark::State& state) {
    const auto document = bench_support::MarkedTable(static_cast<int>(state.range(0)));
    document->table.ReduceRules();
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = Analyse(document->table).Count();
    }
    state.counters["rules"] = document->table.sgrConditions.ColCount();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Analyse_ReducedOnce)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

// Two classes of half a million rules with equal conditions each, 32 action texts among them:
// every rule redundant, each class a conflict.
void BM_Analyse_TwoLargeClasses(benchmark::State& state) {
    const auto document = bench_support::MarkedTable(static_cast<int>(state.range(0)));
    bench_support::AlternateFirstCondition(document->table.sgrConditions);
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = Analyse(document->table).Count();
    }
    state.counters["rules"] = document->table.sgrConditions.ColCount();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Analyse_TwoLargeClasses)
    ->Arg(14)
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_Analyse_RandomReduced(benchmark::State& state) {
    testing_support::CodegenDocument document;
    testing_support::RandomTables random(20);
    random.Reduced(document, static_cast<int>(state.range(0)), 20, 40);
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = Analyse(document.table).Count();
    }
    state.counters["rules"] = document.table.sgrConditions.ColCount();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Analyse_RandomReduced)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace verilune
