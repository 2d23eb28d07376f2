// How long the main window goes without a repaint while a long command runs, at the bound: 20
// conditions and 20 actions (2^20 rules). The window is asked to repaint every 5 ms, as an
// animation or a resize would; the counter longest_gap_ms is the longest time between two of
// its paints from the click to the command's end, its dialogs answered at once.
// off_gui_thread:1 runs the command as the program does (its long work off the GUI thread);
// off_gui_thread:0 runs the same work on the GUI thread, as it ran before.
//   verilune_gui_bench --benchmark_filter=BM_Freeze
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "Desktop.h"
#include "FreezeCommands.h"
#include "GuiBenchSupport.h"

namespace verilune {
namespace {

using bench_support::PrivateSettings;
using bench_support::ShownDesktop;
using freeze_bench::Command;
using freeze_bench::Fixture;
using freeze_bench::Run;
using freeze_bench::WriteFiles;

// The longest interval between two paints of the window while it lives.
class PaintGaps : public QObject {
public:
    explicit PaintGaps(QWidget& window) : window_(window) {
        clock_.start();
        qApp->installEventFilter(this);
        repaint_.setInterval(5);
        connect(&repaint_, &QTimer::timeout, &window, [&window] { window.update(); });
        repaint_.start();
    }
    ~PaintGaps() override { qApp->removeEventFilter(this); }
    double longestMs() const {
        return static_cast<double>(std::max(longest_, clock_.elapsed() - last_));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == &window_) {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        }
        return false;
    }

private:
    QWidget& window_;
    QElapsedTimer clock_;
    QTimer repaint_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// The window as the program had it before its long work left the GUI thread: the same in all
// but that, where the work runs at once.
class WorkAtOnce : public DesktopWindow {
public:
    explicit WorkAtOnce(MainWindow& window) : window_(window) {}
    void showPage(Page page) override { window_.showPage(page); }
    void setPageButtonsEnabled(bool enabled) override { window_.setPageButtonsEnabled(enabled); }
    void showModal(ModalForm form) override { window_.showModal(form); }
    bool editModally(ModalForm form, const std::function<bool()>& mayClose) override {
        return window_.editModally(form, mayClose);
    }
    void closeMainWindow() override { window_.closeMainWindow(); }
    bool runLongWork(const std::string&, bool,
                     const std::function<void(WorkProgress&)>& work) override {
        UnwatchedWork unwatched;
        work(unwatched);
        return true;
    }
    QWidget* dialogParent() override { return window_.dialogParent(); }

private:
    MainWindow& window_;
};

void MeasureFreeze(benchmark::State& state, const Command& command, bool offTheGuiThread) {
    const PrivateSettings settings;
    Fixture files(command.outputExtension);
    WriteFiles(files);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto desktop = ShownDesktop();
        std::remove(files.output.Path().c_str());
        // The import reads the plan; every other dialog chooses the output.
        files.answers.chooseFile(command.outputExtension == ".btt" ? files.plan.Path()
                                                                   : files.output.Path());
        command.prepare(*desktop, files);
        WorkAtOnce atOnce(desktop->window);
        if (!offTheGuiThread) {
            desktop->platform.attachWindow(&atOnce);
        }
        QApplication::processEvents();
        state.ResumeTiming();
        {
            const PaintGaps gaps(desktop->window);
            QApplication::processEvents();
            if (command.dispatchesItself) {
                command.run(*desktop, files);
                QApplication::processEvents();
            } else {
                Run(*desktop, [&] { command.run(*desktop, files); });
            }
            longest = std::max(longest, gaps.longestMs());
        }
        state.PauseTiming();
        desktop->platform.attachWindow(&desktop->window);
        if (!command.ran(*desktop, files)) {
            state.SkipWithError("the command did not do its work");
            break;
        }
        desktop.reset();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longest;
}

const bool Registered = [] {
    for (const Command& command : freeze_bench::Commands()) {
        for (const bool off : {false, true}) {
            const std::string name =
                "BM_Freeze/" + command.name + "/off_gui_thread:" + (off ? "1" : "0");
            benchmark::RegisterBenchmark(
                name.c_str(),
                [command, off](benchmark::State& state) { MeasureFreeze(state, command, off); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

} // namespace
} // namespace verilune
