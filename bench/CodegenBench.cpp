// Code generation at 12, 16 and 20 conditions, for full tables (every rule, marked at random
// from a palette of four action patterns: no reduction helps) and for reduced ones (the outcome
// follows eight wide rules; Reduce runs until nothing merges). Building the tree and writing the
// C file are timed apart. The counters give the expected tests per call of the chosen tree, of
// the exact optimum where it is computed, of the greedy tree alone, of testing in table order
// with equal branches merged, and of testing every condition (n).
// BM_CodegenCompile times gcc -O1 over the C file of both code forms, BM_CodegenJavac javac over
// the Java.
// Peak memory of one case: /usr/bin/time -v verilune_bench --benchmark_filter='BM_CodegenTree/16/0'
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "codegen/CodeGenerator.h"
#include "codegen/Evaluation.h"
#include "codegen/RuleSet.h"
#include "support/CodegenTables.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;

CodegenDocument& TableFor(int conditions, bool reduced) {
    static std::map<std::pair<int, bool>, std::unique_ptr<CodegenDocument>> tables;
    auto& table = tables[{conditions, reduced}];
    if (!table) {
        table = std::make_unique<CodegenDocument>();
        testing_support::RandomTables random(static_cast<std::uint32_t>(conditions));
        if (reduced) {
            random.Reduced(*table, conditions, 4, 8);
        } else {
            random.Full(*table, conditions, 4, 4);
        }
    }
    return *table;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CodegenTree(benchmark::State& state) {
    const int conditions = static_cast<int>(state.range(0));
    const CodegenDocument& document = TableFor(conditions, state.range(1) != 0);
    const Language& c = *FindLanguage("C");
    ChosenTree chosen;
    for (auto _ : state) {
        const RuleSet rules = ReadRuleSet(document.table, c);
        const Evaluation evaluation = Evaluate(rules);
        chosen = BuildDecisionTree(evaluation.outcomes, conditions);
        benchmark::DoNotOptimize(chosen.root);
    }
    const Evaluation evaluation = Evaluate(ReadRuleSet(document.table, c));
    const ChosenTree greedy = BuildDecisionTree(evaluation.outcomes, conditions, TreeOptions{0, 8});
    state.counters["rules"] = document.Rules();
    state.counters["chosen"] = chosen.expectedTests;
    state.counters["optimum"] = chosen.exact ? chosen.expectedTests : -1;
    state.counters["greedy"] = greedy.expectedTests;
    state.counters["in_order"] = chosen.inOrderExpectedTests;
    state.counters["every"] = conditions;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_CodegenTree)
    ->ArgsProduct({{12, 16, 20}, {0, 1}})
    ->ArgNames({"conditions", "reduced"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

void BM_CodegenWrite(benchmark::State& state) {
    const int conditions = static_cast<int>(state.range(0));
    const CodegenDocument& document = TableFor(conditions, state.range(1) != 0);
    const std::string path = "/dev/shm/verilune-bench-" + std::to_string(conditions) + ".c";
    for (auto _ : state) {
        GenerateCode(document.table, *FindLanguage("C"), "bench.dtf", path);
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) {
        std::fseek(file, 0, SEEK_END);
        state.counters["file_kB"] = static_cast<double>(std::ftell(file)) / 1024.0;
        std::fclose(file);
    }
    std::remove(path.c_str());
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_CodegenWrite)
    ->ArgsProduct({{12, 16, 20}, {0, 1}})
    ->ArgNames({"conditions", "reduced"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The file as large as a table of 20 conditions makes it: every rule marks one of a thousand
// patterns over 20 actions, so nearly no branches merge and each leaf runs about ten statements.
// Writing the file (some 470 MB) is then most of the time.
void BM_CodegenWriteManyOutcomes(benchmark::State& state) {
    static const auto table = [] {
        auto document = std::make_unique<CodegenDocument>();
        testing_support::RandomTables(20).Full(*document, 20, 20, 1000);
        return document;
    }();
    const std::string path = "/dev/shm/verilune-bench-many-outcomes.c";
    const TreeOptions greedy{0, 8};
    for (auto _ : state) {
        GenerateCode(table->table, *FindLanguage("C"), "bench.dtf", path, greedy);
    }
    std::remove(path.c_str());
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_CodegenWriteManyOutcomes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Whether the compiler (a fixed name of ours) is on the PATH; the benchmark is skipped where not.
bool Installed(benchmark::State& state, const std::string& compiler) {
    if (std::system(("command -v " + compiler + " >/dev/null 2>&1").c_str()) == 0) {
        return true;
    }
    state.SkipWithError((compiler + " is not installed").c_str());
    return false;
}

// gcc -O1 over the generated C, in both forms, for the full tables (no reduction helps them,
// so their trees are the largest). The tree form at 20 conditions is cut off after
// VERILUNE_COMPILE_CAP seconds (default 120): "finished" says whether gcc got through. Skipped
// where gcc is missing.
void BM_CodegenCompile(benchmark::State& state) {
    const int conditions = static_cast<int>(state.range(0));
    const bool table = state.range(1) != 0;
    if (!Installed(state, "gcc")) {
        return;
    }
    const CodegenDocument& document = TableFor(conditions, false);
    const std::string stem = "/dev/shm/verilune-bench-compile-" + std::to_string(conditions) +
                             (table ? "-table" : "-tree");
    GenerateCode(document.table, *FindLanguage("C"), "bench.dtf", stem + ".c", TreeOptions{},
                 table ? CodeForm::Table : CodeForm::Tree);
    const char* cap = std::getenv("VERILUNE_COMPILE_CAP");
    const std::string command = "timeout " + std::string(cap != nullptr ? cap : "120") +
                                " gcc -O1 -c -o " + stem + ".o " + stem + ".c";
    bool finished = false;
    for (auto _ : state) {
        finished = std::system(command.c_str()) == 0;
    }
    std::FILE* file = std::fopen((stem + ".c").c_str(), "rb");
    if (file != nullptr) {
        std::fseek(file, 0, SEEK_END);
        state.counters["file_kB"] = static_cast<double>(std::ftell(file)) / 1024.0;
        std::fclose(file);
    }
    std::remove((stem + ".c").c_str());
    std::remove((stem + ".o").c_str());
    state.counters["finished"] = finished ? 1 : 0;
}
BENCHMARK(BM_CodegenCompile)
    ->ArgsProduct({{16, 20}, {0, 1}})
    ->ArgNames({"conditions", "table"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// javac over the generated Java, in both forms, for the full tables of BM_CodegenCompile; the
// statements call empty methods of a class beside it. The heap is capped as in the proof.
// Skipped where javac is missing.
void BM_CodegenJavac(benchmark::State& state) {
    const int conditions = static_cast<int>(state.range(0));
    const bool table = state.range(1) != 0;
    if (!Installed(state, "javac")) {
        return;
    }
    CodegenDocument document;
    testing_support::RandomTables(static_cast<std::uint32_t>(conditions))
        .Full(document, conditions, 4, 4);
    document.frmActions.mmoActionStatements.SetText(
        testing_support::Joined({"Calls.a0();", "Calls.a1();", "Calls.a2();", "Calls.a3();"}));
    const std::filesystem::path folder = "/dev/shm/verilune-bench-javac-" +
                                         std::to_string(conditions) + (table ? "-table" : "-tree");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Calls.java")
        << "final class Calls {\n    static void a0() {}\n    static void a1() {}\n"
           "    static void a2() {}\n    static void a3() {}\n}\n";
    GenerateCode(document.table, *FindLanguage("Java"), "bench.dtf",
                 (folder / "Decide.java").string(), TreeOptions{},
                 table ? CodeForm::Table : CodeForm::Tree);
    const std::string command = "cd " + folder.string() +
                                " && javac -J-Xmx2g -J-XX:+UseSerialGC -d . Calls.java Decide.java";
    bool finished = false;
    for (auto _ : state) {
        finished = std::system(command.c_str()) == 0;
    }
    state.counters["file_kB"] =
        static_cast<double>(std::filesystem::file_size(folder / "Decide.java")) / 1024.0;
    state.counters["finished"] = finished ? 1 : 0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CodegenJavac)
    ->ArgsProduct({{16, 20}, {0, 1}})
    ->ArgNames({"conditions", "table"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
} // namespace verilune
