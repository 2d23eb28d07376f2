// verilune-cli check of a table of 20 conditions and 20 actions (2^20 rules), as a build runs it:
// a whole process that loads the file and runs both checks, against the load of the same file
// alone. The checks must keep the process within 1.5 times the load ("times load").
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchSupport.h"

namespace verilune {
namespace {

using bench_support::ScratchPath;
using Clock = std::chrono::steady_clock;

// The table file, written once for all the benchmarks here.
const std::string& TableFile() {
    static const auto file = [] {
        auto scratch = std::make_unique<ScratchPath>("cli-check.dtf");
        TfrmConditions frmConditions;
        TfrmActions frmActions;
        TfrmDecisionTable table(frmConditions, frmActions);
        bench_support::FillFullTable(table, frmConditions, frmActions, 20, 20);
        table.SaveTable(scratch->Path());
        return scratch;
    }();
    return file->Path();
}

// The load as Open does it: a fresh document reads the file.
void LoadFresh(const std::string& path) {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table(frmConditions, frmActions);
    table.LoadTable(path);
    benchmark::DoNotOptimize(table.sgrActions.CellByte(0, 0));
}

double SecondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs verilune-cli check on the file, its output thrown away; its exit status.
int RunCheckProcess(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing < 0 || dup2(nothing, 1) < 0 || dup2(nothing, 2) < 0) {
            _exit(127);
        }
        execl(VERILUNE_CLI, "verilune-cli", "check", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void BM_LoadAlone(benchmark::State& state) {
    const std::string& path = TableFile();
    for (auto _ : state) {
        LoadFresh(path);
    }
}
BENCHMARK(BM_LoadAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliCheckProcess(benchmark::State& state) {
    const std::string& path = TableFile();
    double loadSeconds = 0;
    constexpr int LoadRuns = 3;
    for (int run = 0; run < LoadRuns; ++run) {
        loadSeconds += SecondsOf([&path] { LoadFresh(path); }) / LoadRuns;
    }
    double processSeconds = 0;
    for (auto _ : state) {
        int status = 0;
        processSeconds += SecondsOf([&] { status = RunCheckProcess(path); });
        // 0 or 1, whatever the checks found; anything else means it did not get through the table.
        if (status != 0 && status != 1) {
            state.SkipWithError("verilune-cli check did not run to its end");
            return;
        }
    }
    processSeconds /= static_cast<double>(state.iterations());
    state.counters["load ms"] = loadSeconds * 1000;
    state.counters["times load"] = processSeconds / loadSeconds;
}
BENCHMARK(BM_CliCheckProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace verilune
