// A table at the bound: 20 conditions and 20 actions, 2^20 rules, about 42 million cells; and
// the plain pair-by-pair versions at 12, 14 and 16 conditions, to show how they grow.
// Peak memory: /usr/bin/time -v verilune_bench --benchmark_filter=BM_Scale_WholeSequence
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "ScaleTable.h"
#include "app/formMain.h"
#include "oracle/StraightforwardAnalysis.h"
#include "table/CheckMessages.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "units/UnitStringGridFunctions.h"

namespace verilune {
namespace {

using bench_support::Actions;
using bench_support::Document;
using bench_support::MarkedTable;

void SetRules(benchmark::State& state, const Document& document) {
    state.counters["rules"] = document.table.sgrConditions.ColCount();
}

void BM_Scale_Build(benchmark::State& state) {
    for (auto _ : state) {
        Document document;
        document.Build(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(document.table.sgrActions.CellByte(0, 0));
    }
}

void BM_Scale_CheckConsistency(benchmark::State& state) {
    const auto document = MarkedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(document->table.CheckConsistency());
    }
    SetRules(state, *document);
}

void BM_Scale_CheckCompleteness(benchmark::State& state) {
    const auto document = MarkedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompletenessMessage(document->table.ListIncompleteRules()));
    }
    SetRules(state, *document);
}

// One Reduce pass per iteration, timed alone, on a fresh document that fill prepares.
template <typename Fill> void TimeReducePasses(benchmark::State& state, Fill fill) {
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<Document>();
        fill(document->table);
        state.ResumeTiming();
        document->table.ReduceRules();
        state.counters["rules after"] = document->table.sgrConditions.ColCount();
    }
}

// The first pass over the marked table.
void BM_Scale_ReducePass(benchmark::State& state) {
    const auto marked = MarkedTable(static_cast<int>(state.range(0)));
    TimeReducePasses(state, [&marked](TfrmDecisionTable& table) {
        table.sgrConditions = marked->table.sgrConditions;
        table.sgrActions = marked->table.sgrActions;
    });
    SetRules(state, *marked);
}

// A table no build makes but a file can hold: a million rules on one condition, alternately Y
// and N in the first half and "-" in the second. Every merge sends a rule into the long list of
// alike rules ahead of the rest.
void BM_Scale_ReduceManyAlike(benchmark::State& state) {
    const int rules = 1 << state.range(0);
    TimeReducePasses(state, [rules](TfrmDecisionTable& table) {
        table.sgrConditions.SetSize(rules, 1);
        table.sgrActions.SetSize(rules, 1);
        for (int rule = 0; rule < rules; ++rule) {
            table.sgrConditions.SetCell(rule, 0,
                                        rule >= rules / 2 ? "-"
                                        : rule % 2 == 0   ? "Y"
                                                          : "N");
            table.sgrActions.SetCell(rule, 0, "X");
        }
    });
    state.counters["rules"] = rules;
}

// The table built from the pages over the marks of a smaller one: the action matrix keeps its
// five columns while the condition matrix has a million.
void BM_Scale_ReduceNarrowActions(benchmark::State& state) {
    const auto marked = MarkedTable(static_cast<int>(state.range(0)));
    TimeReducePasses(state, [&marked](TfrmDecisionTable& table) {
        table.sgrConditions = marked->table.sgrConditions;
        table.sgrActions.SetSize(5, 5);
        table.sgrActions.SetCell(0, 0, "X");
    });
    SetRules(state, *marked);
}

// Deleting the first rule moves every other one. The table is filled again whenever half of
// its rules are gone.
void BM_Scale_DeleteRule(benchmark::State& state) {
    const auto marked = MarkedTable(static_cast<int>(state.range(0)));
    const int rules = marked->table.sgrConditions.ColCount();
    Document document;
    for (auto _ : state) {
        if (document.table.sgrConditions.ColCount() <= rules / 2) {
            state.PauseTiming();
            document.table.sgrConditions = marked->table.sgrConditions;
            document.table.sgrActions = marked->table.sgrActions;
            state.ResumeTiming();
        }
        DeleteGridColumn(document.table.sgrActions, 0);
        DeleteGridColumn(document.table.sgrConditions, 0);
    }
    SetRules(state, *marked);
}

// Build, mark, both checks, Reduce until a pass merges nothing, save and load.
void BM_Scale_WholeSequence(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("verilune-scale-" + std::to_string(::getpid()) + ".dtf"))
                                 .string();
    for (auto _ : state) {
        auto document = MarkedTable(static_cast<int>(state.range(0)));
        TfrmDecisionTable& table = document->table;
        benchmark::DoNotOptimize(table.CheckConsistency());
        benchmark::DoNotOptimize(table.ListIncompleteRules());
        int passes = 0;
        for (int before = 0; before != table.sgrConditions.ColCount(); ++passes) {
            before = table.sgrConditions.ColCount();
            table.ReduceRules();
        }
        table.SaveTable(path);
        table.LoadTable(path);
        state.counters["passes"] = passes;
    }
    std::remove(path.c_str());
}

// From 12 conditions up to the bound, to show the growth beside the plain versions'.
BENCHMARK(BM_Scale_Build)->DenseRange(12, 20, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scale_CheckConsistency)
    ->DenseRange(12, 20, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Scale_CheckCompleteness)
    ->DenseRange(12, 20, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Scale_ReducePass)->DenseRange(12, 20, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scale_ReduceNarrowActions)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scale_ReduceManyAlike)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scale_DeleteRule)->DenseRange(12, 20, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scale_WholeSequence)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The plain versions, one run each: they grow with the square of the rules.
void BM_Plain_CheckConsistency(benchmark::State& state) {
    const auto document = MarkedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(oracle::FindContradictionByPairs(document->table));
    }
    SetRules(state, *document);
}

void BM_Plain_CheckCompleteness(benchmark::State& state) {
    const auto document = MarkedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(oracle::ListIncompleteRulesByCells(document->table));
    }
    SetRules(state, *document);
}

void BM_Plain_ReducePass(benchmark::State& state) {
    auto document = MarkedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        oracle::ReduceRulesInPairOrder(document->table);
        state.counters["rules after"] = document->table.sgrConditions.ColCount();
    }
}

void BM_Plain_DeleteRule(benchmark::State& state) {
    const auto document = MarkedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        oracle::DeleteGridColumnByCells(document->table.sgrActions, 0);
        oracle::DeleteGridColumnByCells(document->table.sgrConditions, 0);
    }
    SetRules(state, *document);
}

BENCHMARK(BM_Plain_CheckConsistency)
    ->DenseRange(12, 16, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Plain_CheckCompleteness)
    ->DenseRange(12, 16, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Plain_ReducePass)
    ->DenseRange(12, 16, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Plain_DeleteRule)->DenseRange(12, 16, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace verilune
