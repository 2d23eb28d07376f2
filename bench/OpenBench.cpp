// The peak memory of Open with a table of 20 conditions and 20 actions (2^20 rules, a 41 MB
// file): over a table of the same size that is open, and into an empty document. Each runs once
// in a fresh set of forms; the counter "peak MiB" is the process's resident peak during the
// Open alone (the kernel's high-water mark is reset right before it), "held MiB" what the
// process held just before.
//   verilune_bench --benchmark_filter='BM_Open'
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include <malloc.h>

#include "BenchSupport.h"
#include "app/Forms.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune {
namespace {

using namespace bench_support;

constexpr int Size = 20; // conditions and actions

// A desktop that answers nothing: Open is started through a recent entry, which needs no
// dialog, and a clean table asks no question.
class SilentPlatform : public Platform {
public:
    bool RunOpenDialog(FileDialogSettings&) override { return false; }
    bool RunSaveDialog(FileDialogSettings&) override { return false; }
    SaveAnswer AskSaveQuestion(const std::string&) override { return SaveAnswer::Cancel; }
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string& text) override { error = text; }
    void ShowPage(Page) override {}
    void SetPageButtonsEnabled(bool) override {}
    void CloseMainWindow() override {}
    std::unique_ptr<SettingsStore> OpenSettings(const std::string&) override { return nullptr; }
    void ShowModal(ModalForm) override {}

    std::string error;
};

void FillFullTable(Forms& forms) {
    bench_support::FillFullTable(forms.frmDecisionTable, forms.frmConditions, forms.frmActions,
                                 Size, Size);
    forms.frmDecisionTable.MarkSaved();
}

// The full table saved once for all the benchmarks.
const std::string& TableFileOnDisk() {
    static const ScratchPath file("open.dtf");
    static const bool saved = [] {
        SilentPlatform platform;
        Forms forms(platform, std::nullopt);
        FillFullTable(forms);
        forms.frmDecisionTable.SaveTable(file.Path());
        return true;
    }();
    (void)saved;
    return file.Path();
}

void OpenOnce(benchmark::State& state, bool overOpenTable) {
    const std::string& path = TableFileOnDisk();
    for (auto _ : state) {
        state.PauseTiming();
        SilentPlatform platform;
        auto forms = std::make_unique<Forms>(platform, std::nullopt);
        if (overOpenTable) {
            FillFullTable(*forms);
        }
        // What earlier benchmarks freed goes back to the system first, so that only this
        // document is held.
        ::malloc_trim(0);
        const double held = ResidentMiB("VmRSS");
        ResetResidentPeak();
        state.ResumeTiming();

        forms->frmDecisionTableMain.MRUManager1Click(path);

        state.PauseTiming();
        state.counters["peak MiB"] = ResidentMiB("VmHWM");
        state.counters["held MiB"] = held;
        if (!platform.error.empty() || forms->frmDecisionTable.sgrActions.ColCount() != 1 << Size) {
            state.SkipWithError("the file did not open");
        }
        forms.reset();
        state.ResumeTiming();
    }
}

void BM_OpenOverOpenTable(benchmark::State& state) {
    OpenOnce(state, true);
}
BENCHMARK(BM_OpenOverOpenTable)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenIntoEmptyDocument(benchmark::State& state) {
    OpenOnce(state, false);
}
BENCHMARK(BM_OpenIntoEmptyDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace verilune
