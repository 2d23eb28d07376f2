/*
 * Times the two steps that lay out a decision table before any marks are set: filling the
 * condition grid, at 10, 16 and 20 conditions, and resetting the action grid at 20 conditions by
 * 20 actions. Each benchmark creates its document once, outside the timed loop, so later
 * iterations rebuild the grids of the same document. One cell is read after each step, so that the
 * compiler has to keep the work.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune {
namespace {

// Every line ends in a line break, the last one too: Lines("Action ", 2) gives "Action 0\r\nAction
// 1\r\n", and a count of 0 gives an empty text.
std::string Lines(const char* prefix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += prefix + std::to_string(i) + "\r\n";
    }
    return text;
}

void BM_BuildConditionMatrix(benchmark::State& state) {
    const int conditions = static_cast<int>(state.range(0));
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table(frmConditions, frmActions);
    const TextList source(Lines("Condition ", conditions));
    for (auto _ : state) {
        table.SetConditionTexts(source);
        table.BuildConditionMatrix(table.sgrConditions);
        benchmark::DoNotOptimize(table.sgrConditions.CellByte(0, 0));
    }
    // A full table has 2^n rules of n cells: 10 conditions give 10,240 cells, 20 give 20,971,520.
    // The shift is done in int, so n must stay below 31.
    state.counters["cells"] = static_cast<double>(conditions) * (1 << conditions);
}
BENCHMARK(BM_BuildConditionMatrix)->Arg(10)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_ResetActionMatrix(benchmark::State& state) {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table(frmConditions, frmActions);
    table.mmoConditions2.SetText(Lines("Condition ", 20));
    table.mmoActions2.SetText(Lines("Action ", 20));
    for (auto _ : state) {
        table.ResetActionMatrix(table.sgrActions);
        benchmark::DoNotOptimize(table.sgrActions.CellByte(0, 0));
    }
    state.counters["cells"] = 20.0 * (1 << 20);
}
BENCHMARK(BM_ResetActionMatrix)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace verilune
