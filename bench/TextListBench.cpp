// Counting the lines of a large text box: a file of many short lines is counted without a copy
// of its lines. "peak MiB" is the resident peak during the counting alone, the text included.
//   verilune_bench --benchmark_filter=BM_TextListCount
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "units/TextList.h"

namespace verilune {
namespace {

using namespace bench_support;

// 8 million lines of one character each: 24 MB of text, a tenth of the largest file we open.
void BM_TextListCount(benchmark::State& state) {
    constexpr int Lines = 8'000'000;
    std::string text;
    text.reserve(3 * std::size_t{Lines});
    for (int i = 0; i < Lines; ++i) {
        text += "a\r\n";
    }
    const TextList list(text);
    std::string().swap(text);
    ResetResidentPeak();
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["peak MiB"] = ResidentMiB("VmHWM");
    state.counters["lines"] = list.Count();
}
BENCHMARK(BM_TextListCount)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace verilune
