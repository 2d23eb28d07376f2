// Reading the large crafted files of the hostile-file tests, one benchmark each, so that the peak
// memory of each read can be measured alone:
//   /usr/bin/time -v verilune_bench --benchmark_filter='BM_ReadCraftedFile/FiftyMegabyteRow$'
// The files are written piece by piece, so making them adds little to the peak.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "unit/HostileFiles.h"
#include "units/Error.h"

namespace verilune {
namespace {

using namespace testing_support;

// Selects the member function that ReadCraftedFile calls on the file.
enum class Reader { LoadTable, ImportBttFile };

// One case: the name it is registered under, how its file is made and how it is read. What the
// size counts depends on the writer: lines, actions, bytes or rules.
struct CraftedRead {
    const char* name;
    Reader reader;
    void (*write)(const std::string&, std::size_t);
    std::size_t size;
};

void ReadCraftedFile(benchmark::State& state, const CraftedRead& c) {
    // The process id keeps two runs at the same time apart. Within one run the cases share this
    // path, so each writes its file first and removes it at the end.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("verilune-hostile-bench-" + std::to_string(::getpid())))
                                 .string();
    c.write(path, c.size);
    for (auto _ : state) {
        // A new document for every iteration, so that no read starts from what an earlier one left
        // behind. Its construction and destruction are part of the time.
        TfrmConditions conditions;
        TfrmActions actions;
        TfrmDecisionTable table(conditions, actions);
        try {
            if (c.reader == Reader::LoadTable) {
                table.LoadTable(path);
            } else {
                table.ImportBttFile(path);
            }
        } catch (const Error& error) {
            // A refused file is a valid outcome: the message becomes the benchmark's label and the
            // loop goes on. Exceptions of other types are not caught here.
            state.SetLabel(error.what());
        }
        benchmark::DoNotOptimize(table.sgrActions.ColCount());
    }
    // Total bytes are the file size times the iterations, from which the library derives a rate.
    // The size must be read before the file is removed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

// 50 * 2^20 = 52,428,800 bytes.
constexpr std::size_t FiftyMegabytes = std::size_t{50} << 20;
constexpr std::size_t ManyActions = 500000; // a million short lines in all

// 16 million rules by 20 action rows: refused.
void WriteWideRowsFarOut(const std::string& path, std::size_t rules) {
    // Fixes the number of action rows, so that the three-argument writer fits the two-argument
    // pointer in CraftedRead.
    WriteWideTable(path, rules, 20);
}

// The registered benchmarks keep references to these elements, so the array must have static
// storage.
const CraftedRead CraftedReads[] = {
    {"MillionEmptyLines", Reader::LoadTable, WriteEmptyLines, 1000000},
    {"MillionEmptyLinesPlan", Reader::ImportBttFile, WriteEmptyLines, 1000000},
    {"MillionShortLines", Reader::LoadTable, WriteManyActionsTable, ManyActions},
    {"MillionShortLinesPlan", Reader::ImportBttFile, WriteManyActionsPlan, ManyActions},
    {"FiftyMegabyteLine", Reader::LoadTable, WriteOneLongLine, FiftyMegabytes},
    {"FiftyMegabyteLinePlan", Reader::ImportBttFile, WriteOneLongLine, FiftyMegabytes},
    {"FiftyMegabyteRow", Reader::LoadTable, WriteLongActionRowTable, FiftyMegabytes},
    {"FiftyMegabyteCondition", Reader::ImportBttFile, WriteLongConditionPlan, FiftyMegabytes},
    {"WideRowsFarOut", Reader::LoadTable, WriteWideRowsFarOut, std::size_t{16} << 20},
};

// Initialising this constant registers the cases before main runs. It stands below CraftedReads
// because it walks that array.
const bool Registered = [] {
    for (const CraftedRead& c : CraftedReads) {
        // The name is what --benchmark_filter matches. Some names begin with another case's whole
        // name, as FiftyMegabyteLinePlan does, so a filter for the shorter one needs a closing $.
        benchmark::RegisterBenchmark((std::string("BM_ReadCraftedFile/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { ReadCraftedFile(state, c); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace verilune
