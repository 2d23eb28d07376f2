// Saving, loading and exporting a table of 20 conditions and 20 actions: 2^20 rules.
// Peak memory: /usr/bin/time -v verilune_bench --benchmark_filter=BM_LoadTable
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune {
namespace {

constexpr int Conditions = 20;
constexpr int Actions = 20;

std::string Lines(const char* prefix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += prefix + std::to_string(i) + "\r\n";
    }
    return text;
}

// A file beside the other temporary files, removed when the benchmark ends.
class ScratchPath {
public:
    explicit ScratchPath(const char* name)
        : path_((std::filesystem::temp_directory_path() /
                 (std::string("verilune-bench-") + name + "-" + std::to_string(::getpid())))
                    .string()) {}
    ~ScratchPath() { std::remove(path_.c_str()); }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The full table, every action marked in a pattern of its own.
struct BenchTable {
    BenchTable() {
        table.mmoConditions2.SetText(Lines("Condition ", Conditions));
        table.mmoActions2.SetText(Lines("Action ", Actions));
        frmConditions.mmoCondVars.SetText(Lines("IsCondition", Conditions));
        frmActions.mmoActionStatements.SetText(Lines("DoAction", Actions));
        table.BuildConditionMatrix(table.sgrConditions);
        table.ResetActionMatrix(table.sgrActions);
        for (int rule = 0; rule < table.sgrActions.ColCount(); ++rule) {
            for (int action = 0; action < table.sgrActions.RowCount(); ++action) {
                if ((rule >> action) % 3 == 0) {
                    table.sgrActions.SetCell(rule, action, "X");
                }
            }
        }
    }

    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

void SetFileCounters(benchmark::State& state, const std::string& path) {
    state.counters["file MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
}

void BM_SaveTable(benchmark::State& state) {
    BenchTable bench;
    const ScratchPath file("save.dtf");
    for (auto _ : state) {
        bench.table.SaveTable(file.Path());
    }
    SetFileCounters(state, file.Path());
}
BENCHMARK(BM_SaveTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTable(benchmark::State& state) {
    const ScratchPath file("load.dtf");
    {
        BenchTable saved;
        saved.table.SaveTable(file.Path());
    }
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table(frmConditions, frmActions);
    for (auto _ : state) {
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
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
} // namespace verilune
