// The table page's edits at 20 conditions and 20 actions (2^20 rules), each one step of the
// history as the menu runs it: fill of a whole row, paste of 1,000 rules and of a block of
// 1,000 rules' marks, insert and remove of a condition (the table doubles or halves), and the
// move of a block of rules. Each iteration is undone outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScaleTable.h"
#include "table/editing/TableEdits.h"
#include "table/history/DocumentHistory.h"

namespace verilune {
namespace {

using bench_support::Document;
using bench_support::MarkedTable;

constexpr int Rules = 1 << 20;
constexpr int Block = 1000;

struct EditedTable {
    explicit EditedTable(int conditions) : document(MarkedTable(conditions)) {}
    std::unique_ptr<Document> document;
    DocumentHistory history{document->table, document->frmConditions, document->frmActions};
    TableEdits edits{document->table, document->frmConditions, document->frmActions, history};
};

template <typename Edit> void TimedAndUndone(benchmark::State& state, int conditions, Edit edit) {
    EditedTable table(conditions);
    for (auto _ : state) {
        edit(table);
        state.PauseTiming();
        table.history.Undo();
        state.ResumeTiming();
    }
}

void BM_Edits_FillWholeRow(benchmark::State& state) {
    TimedAndUndone(state, 20, [](EditedTable& t) { t.edits.FillMarks({0, 3, Rules - 1, 3}, 'X'); });
}

void BM_Edits_PasteThousandRules(benchmark::State& state) {
    EditedTable source(20);
    const std::string rules =
        source.edits.Copy(TableEdits::Matrix::Conditions, {5000, 0, 5000 + Block - 1, 19}).rules;
    TimedAndUndone(state, 20, [&](EditedTable& t) { t.edits.PasteRules(Rules / 2, rules); });
}

void BM_Edits_PasteThousandRulesOfMarks(benchmark::State& state) {
    EditedTable source(20);
    const std::string text =
        source.edits.Copy(TableEdits::Matrix::Actions, {5000, 0, 5000 + Block - 1, 19}).text;
    TimedAndUndone(state, 20, [&](EditedTable& t) {
        t.document->table.sgrActions.SetCurrent(Rules / 2, 0);
        t.edits.Paste(TableEdits::Matrix::Actions, text);
    });
}

void BM_Edits_InsertConditionDoubles(benchmark::State& state) {
    TimedAndUndone(state, 19, [](EditedTable& t) { t.edits.InsertCondition(0, "New", "n"); });
}

void BM_Edits_RemoveConditionHalves(benchmark::State& state) {
    TimedAndUndone(state, 20, [](EditedTable& t) { t.edits.RemoveCondition(0); });
}

void BM_Edits_MoveConditionDown(benchmark::State& state) {
    TimedAndUndone(state, 20, [](EditedTable& t) { t.edits.MoveCondition(0, 1); });
}

void BM_Edits_MoveRuleBlockLeft(benchmark::State& state) {
    TimedAndUndone(state, 20, [](EditedTable& t) {
        t.edits.MoveRulesLeft(RuleRange{Rules / 2, Rules / 2 + Block - 1});
    });
}

BENCHMARK(BM_Edits_FillWholeRow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Edits_PasteThousandRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Edits_PasteThousandRulesOfMarks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Edits_InsertConditionDoubles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Edits_RemoveConditionHalves)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Edits_MoveConditionDown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Edits_MoveRuleBlockLeft)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace verilune
