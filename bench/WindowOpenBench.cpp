// Open through the window at the bound: a file of 20 conditions and 20 actions (2^20 rules)
// opened from the recent list while a table of the same size is open and its page shown, timed
// from the click to the page painted again, as the user waits for it.
//   verilune_gui_bench --benchmark_filter=BM_Window
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QPixmap>

#include "BenchSupport.h"
#include "Desktop.h"
#include "GuiBenchSupport.h"
#include "TablePage.h"
#include "app/Forms.h"

namespace verilune {
namespace {

using bench_support::FillFullTable;
using bench_support::PrivateSettings;
using bench_support::ScratchPath;
using bench_support::ShownDesktop;

constexpr int Size = 20; // conditions and actions

// The file holds one action fewer than the table open before it, so that its rows tell that it
// was read.
void FillOpenTable(Forms& forms, int actions) {
    FillFullTable(forms.frmDecisionTable, forms.frmConditions, forms.frmActions, Size, actions);
    forms.frmDecisionTable.MarkSaved();
}

void BM_Window_OpenOverOpenTable(benchmark::State& state) {
    const PrivateSettings settings;
    const ScratchPath file("window-open.dtf");
    {
        auto saved = std::make_unique<Desktop>();
        FillOpenTable(saved->forms, Size - 1);
        saved->forms.frmDecisionTable.SaveTable(file.Path());
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto desktop = ShownDesktop();
        FillOpenTable(desktop->forms, Size);
        desktop->window.showPage(Page::Table);
        desktop->window.refreshViews();
        QApplication::processEvents();
        benchmark::DoNotOptimize(desktop->window.grab());
        state.ResumeTiming();

        desktop->window.dispatch(
            [&] { desktop->forms.frmDecisionTableMain.MRUManager1Click(file.Path()); });
        QApplication::processEvents();
        benchmark::DoNotOptimize(desktop->window.grab());

        state.PauseTiming();
        const StringGrid& actions = desktop->forms.frmDecisionTable.sgrActions;
        if (actions.ColCount() != 1 << Size || actions.RowCount() != Size - 1 ||
            !desktop->window.tablePage->pnlMain()->isVisible()) {
            state.SkipWithError("the file did not open on the table page");
            break;
        }
        desktop.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Window_OpenOverOpenTable)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
} // namespace verilune
