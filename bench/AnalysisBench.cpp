#include <benchmark/benchmark.h>

#include <string>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune {
namespace {

// A full table of the given number of conditions and three actions, every rule marked in its
// first action: consistent, complete, and reducible in every pass.
struct FullTable {
    explicit FullTable(int conditions) {
        std::string text;
        for (int i = 0; i < conditions; ++i) {
            text += "Condition " + std::to_string(i) + "\r\n";
        }
        frmConditions.mmoConditions.SetText(text);
        frmActions.mmoActionDescs.SetText("Pay\r\nShip\r\nWait");
        table.SetConditionTexts(frmConditions.mmoConditions);
        table.SetActionTexts(frmActions.mmoActionDescs);
        table.BuildConditionMatrix(table.sgrConditions);
        table.ResetActionMatrix(table.sgrActions);
        for (int rule = 0; rule < table.sgrActions.ColCount(); ++rule) {
            table.sgrActions.SetCell(rule, 0, "X");
        }
    }

    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

void BM_CheckConsistency(benchmark::State& state) {
    const FullTable full(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(full.table.CheckConsistency());
    }
    state.counters["rules"] = full.table.sgrConditions.ColCount();
}
BENCHMARK(BM_CheckConsistency)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ListIncompleteRules(benchmark::State& state) {
    const FullTable full(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(full.table.ListIncompleteRules());
    }
    state.counters["rules"] = full.table.sgrActions.ColCount();
}
BENCHMARK(BM_ListIncompleteRules)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);

// The first pass, which halves the table; every iteration starts from the full table again.
void BM_ReduceRules(benchmark::State& state) {
    const int conditions = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FullTable full(conditions);
        state.ResumeTiming();
        full.table.ReduceRules();
        benchmark::DoNotOptimize(full.table.sgrConditions.ColCount());
    }
    state.counters["rules"] = 1 << conditions;
}
BENCHMARK(BM_ReduceRules)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace verilune
