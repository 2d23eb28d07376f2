// The DMN and CSV exports and imports at 16 and 20 conditions (65,536 and 1,048,576 rules) and 20
// actions: the time of each, the file's size, and for the imports the memory they take at their
// peak against the file's size (the DMN import is to stay within about three times the file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "ScaleTable.h"
#include "codegen/dmn/DmnExport.h"
#include "codegen/dmn/DmnImport.h"
#include "table/exchange/CsvTable.h"
#include "table/exchange/ImportedTable.h"

namespace verilune {
namespace {

using bench_support::Document;

// The scale table with a variable per condition, as the DMN export needs.
Document& TableFor(int conditions) {
    static std::map<int, std::unique_ptr<Document>> tables;
    std::unique_ptr<Document>& table = tables[conditions];
    if (!table) {
        table = bench_support::MarkedTable(conditions);
        std::string variables;
        for (int i = 0; i < conditions; ++i) {
            variables += "c" + std::to_string(i) + "\r\n";
        }
        table->frmConditions.mmoCondVars.SetText(variables);
    }
    return *table;
}

std::string FileFor(const char* kind, int conditions) {
    return (std::filesystem::temp_directory_path() /
            ("verilune-bench-" + std::to_string(::getpid()) + "-" + std::to_string(conditions) +
             "." + kind))
        .string();
}

// The process's resident memory now and at its peak since the last reset, in bytes.
struct Resident {
    long long now = 0;
    long long peak = 0;
};

Resident ReadResident() {
    std::ifstream status("/proc/self/status");
    Resident resident;
    for (std::string line; std::getline(status, line);) {
        const auto kilobytes = [&line] { return std::stoll(line.substr(6)) * 1024; };
        if (line.rfind("VmRSS:", 0) == 0) {
            resident.now = kilobytes();
        } else if (line.rfind("VmHWM:", 0) == 0) {
            resident.peak = kilobytes();
        }
    }
    return resident;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <typename Export>
void RunExport(benchmark::State& state, const char* kind, Export exportTo) {
    const int conditions = static_cast<int>(state.range(0));
    const Document& document = TableFor(conditions);
    const std::string file = FileFor(kind, conditions);
    for (auto _ : state) {
        exportTo(document, file);
    }
    state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}

template <typename Read> void RunImport(benchmark::State& state, const char* kind, Read read) {
    const int conditions = static_cast<int>(state.range(0));
    const Document& document = TableFor(conditions);
    const std::string file = FileFor(kind, conditions);
    if (std::string(kind) == "dmn") {
        ExportDmn(document.table, "scale.dtf", file);
    } else {
        ExportCsv(document.table, file);
    }
    const auto fileSize = static_cast<double>(std::filesystem::file_size(file));
    double peak = 0;
    for (auto _ : state) {
        ResetPeak();
        const long long before = ReadResident().now;
        // As the command does it: the file read and checked, then put into a document.
        Document imported;
        PutImportedTable(read(file), imported.table, imported.frmConditions, imported.frmActions);
        benchmark::DoNotOptimize(imported.table.sgrConditions.ColCount());
        peak = std::max(peak, static_cast<double>(ReadResident().peak - before));
    }
    state.counters["file MB"] = fileSize / 1e6;
    state.counters["peak / file"] = peak / fileSize;
    std::filesystem::remove(file);
}

void BM_Exchange_DmnExport(benchmark::State& state) {
    RunExport(state, "dmn", [](const Document& document, const std::string& file) {
        ExportDmn(document.table, "scale.dtf", file);
    });
}

void BM_Exchange_DmnImport(benchmark::State& state) {
    RunImport(state, "dmn", [](const std::string& file) {
        return std::move(ReadDmnFile(file, [](const std::vector<std::string>&) {
                             return std::size_t{0};
                         })->table);
    });
}

void BM_Exchange_CsvExport(benchmark::State& state) {
    RunExport(state, "csv", [](const Document& document, const std::string& file) {
        ExportCsv(document.table, file);
    });
}

void BM_Exchange_CsvImport(benchmark::State& state) {
    RunImport(state, "csv", [](const std::string& file) { return ReadCsvFile(file); });
}

BENCHMARK(BM_Exchange_DmnExport)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Exchange_DmnImport)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Exchange_CsvExport)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Exchange_CsvImport)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace verilune
