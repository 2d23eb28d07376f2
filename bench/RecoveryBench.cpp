// The autosave at the bound, 20 conditions and 20 actions: the copy of the document it takes on
// the GUI thread (which the window waits for), and the write of that copy on its own thread.
//   verilune_bench --benchmark_filter=BM_Autosave
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "app/DocumentCopy.h"

namespace verilune {
namespace {

using bench_support::FillFullTable;
using bench_support::ScratchPath;

struct FullDocument {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
    FullDocument() { FillFullTable(table, frmConditions, frmActions, 20, 20); }
};

void BM_Autosave_CopyOnTheGuiThread(benchmark::State& state) {
    const FullDocument document;
    for (auto _ : state) {
        auto copy = std::make_unique<DocumentCopy>(document.table, document.frmConditions,
                                                   document.frmActions, true);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_Autosave_CopyOnTheGuiThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Autosave_WriteTheCopy(benchmark::State& state) {
    const FullDocument document;
    const DocumentCopy copy(document.table, document.frmConditions, document.frmActions, true);
    const ScratchPath file("autosave.dtf");
    for (auto _ : state) {
        copy.WriteRecoveryFile(file.Path());
    }
}
BENCHMARK(BM_Autosave_WriteTheCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace verilune
