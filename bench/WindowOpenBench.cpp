// Open through the window at the bound: a file of 20 conditions and 20 actions (2^20 rules)
// opened from the recent list while a table of the same size is open and its page shown, timed
// from the click to the page painted again, as the user waits for it.
//   verilune_gui_bench --benchmark_filter=BM_Window
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "Desktop.h"
#include "TablePage.h"
#include "app/Forms.h"

namespace verilune {
namespace {

using bench_support::FillFullTable;
using bench_support::ScratchPath;

constexpr int Size = 20; // conditions and actions

// The file holds one action fewer than the table open before it, so that its rows tell that it
// was read.
void FillOpenTable(Forms& forms, int actions) {
    FillFullTable(forms.frmDecisionTable, forms.frmConditions, forms.frmActions, Size, actions);
    forms.frmDecisionTable.Modified = false;
}

// The settings and the recovery file go to a folder of the benchmark's own.
class PrivateSettings {
public:
    PrivateSettings() {
        QStandardPaths::setTestModeEnabled(true);
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder_.path());
        }
    }

private:
    QTemporaryDir folder_;
};

// The first activation chooses the start page; on a display server it comes a moment after the
// window is shown, and must have come before the table page is shown.
void WaitUntilActive(QWidget& window) {
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!window.isActiveWindow() && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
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
        auto desktop = std::make_unique<Desktop>();
        desktop->window.resize(862, 600);
        desktop->window.show();
        WaitUntilActive(desktop->window);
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
