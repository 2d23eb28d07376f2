// Undo and redo at the bound (20 conditions, 20 actions, 2^20 rules): each against the command
// it takes back, and the history's memory after Reduce has run to the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "ScaleTable.h"
#include "table/history/DocumentHistory.h"

namespace verilune {
namespace {

using bench_support::Document;
using bench_support::MarkedTable;

constexpr int Conditions = 20;

// The history is built from the finished document, so the document must be declared first.
// Destruction runs the other way round, which means the history goes before the table and forms it
// was given.
struct RecordedTable {
    std::unique_ptr<Document> document = MarkedTable(Conditions);
    DocumentHistory history{document->table, document->frmConditions, document->frmActions};
};

// Undo and redo alternate; each iteration times one of them.
template <typename Record> void UndoAndRedo(benchmark::State& state, Record record) {
    RecordedTable recorded;
    record(recorded);
    // The recorded command has just been applied, so the first step has to be an undo. Flipping
    // the flag after each step means that a redo always follows an undo, and one recorded command
    // serves any number of iterations. The reported time is the mean over both directions.
    bool undo = true;
    for (auto _ : state) {
        if (undo) {
            recorded.history.Undo();
        } else {
            recorded.history.Redo();
        }
        undo = !undo;
    }
    state.counters["history MB"] = static_cast<double>(recorded.history.Bytes()) / 1e6;
}

void BM_History_UndoRedoReducePass(benchmark::State& state) {
    UndoAndRedo(state, [](RecordedTable& recorded) {
        recorded.history.RecordWhole("Reduce", [&] { recorded.document->table.ReduceRules(); });
    });
}

void BM_History_UndoRedoDeleteRule(benchmark::State& state) {
    UndoAndRedo(state, [](RecordedTable& recorded) {
        TfrmDecisionTable& table = recorded.document->table;
        table.sgrConditions.SetCurrent(1000, 0);
        table.Deleterule1Click(); // recorded by the history the page is attached to
    });
}

void BM_History_UndoRedoTypedMark(benchmark::State& state) {
    UndoAndRedo(state, [](RecordedTable& recorded) {
        TfrmDecisionTable& table = recorded.document->table;
        table.sgrActions.SetCurrent(500000, 7);
        table.sgrActionsKeyPress('X'); // recorded by the history the page is attached to
    });
}

// Reduce passes recorded until one merges nothing (8 at this table).
void BM_History_MemoryAfterReduceToTheEnd(benchmark::State& state) {
    // The table is built inside the timed loop, so the time covers that as well as the passes; the
    // counters carry the result.
    for (auto _ : state) {
        RecordedTable recorded;
        int passes = 0;
        // No column count equals -1, so at least one pass runs. The loop stops after a pass that
        // leaves the count as it was, and that pass is counted too: 16, 8, 8 columns would give
        // two passes.
        for (int previous = -1; previous != recorded.document->table.sgrConditions.ColCount();
             ++passes) {
            previous = recorded.document->table.sgrConditions.ColCount();
            recorded.history.RecordWhole("Reduce", [&] { recorded.document->table.ReduceRules(); });
        }
        state.counters["passes"] = passes;
        state.counters["history MB"] = static_cast<double>(recorded.history.Bytes()) / 1e6;
    }
}

BENCHMARK(BM_History_UndoRedoReducePass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_History_UndoRedoDeleteRule)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_History_UndoRedoTypedMark)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_History_MemoryAfterReduceToTheEnd)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace verilune
