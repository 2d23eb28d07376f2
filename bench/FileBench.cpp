// Saving, loading and exporting a table of 20 conditions and 20 actions: 2^20 rules.
// Peak memory: /usr/bin/time -v verilune_bench --benchmark_filter=BM_LoadTable
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune {
namespace {

using bench_support::FillFullTable;
using bench_support::ScratchPath;

constexpr int Conditions = 20;
constexpr int Actions = 20;

// The full table, every action marked in a pattern of its own.
struct BenchTable {
    // The body runs once all three members are constructed, so the table can be filled here.
    BenchTable() { FillFullTable(table, frmConditions, frmActions, Conditions, Actions); }

    // Members are initialised in the order of declaration: both forms must stay above the table,
    // whose initialiser takes them.
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

void SetFileCounters(benchmark::State& state, const std::string& path) {
    // Takes the size from the file on disk, so it must run while the ScratchPath still lives;
    // file_size throws if the file is gone.
    state.counters["file MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
}

void BM_SaveTable(benchmark::State& state) {
    BenchTable bench;
    const ScratchPath file("save.dtf");
    for (auto _ : state) {
        // Every iteration saves to the same path, so from the second one on the file already
        // exists.
        bench.table.SaveTable(file.Path());
    }
    SetFileCounters(state, file.Path());
}
BENCHMARK(BM_SaveTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTable(benchmark::State& state) {
    const ScratchPath file("load.dtf");
    {
        // The saved table lives only in this block. It is freed before the loading starts, so the
        // two full tables are never held at once.
        BenchTable saved;
        saved.table.SaveTable(file.Path());
    }
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table(frmConditions, frmActions);
    for (auto _ : state) {
        // The same document is loaded again each time: the first iteration reads into a new table,
        // the later ones into a table that already holds the full contents.
        table.LoadTable(file.Path());
        benchmark::DoNotOptimize(table.sgrActions.CellByte(0, 0));
    }
    SetFileCounters(state, file.Path());
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportHtml(benchmark::State& state) {
    BenchTable bench;
    const ScratchPath file("export.html");
    for (auto _ : state) {
        bench.table.ExportHtml(file.Path());
    }
    SetFileCounters(state, file.Path());
}
// The iteration count is fixed at two here instead of being left to the library, and wall-clock
// time is reported, which includes waiting for the disk.
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
} // namespace verilune
