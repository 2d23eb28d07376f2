// How long the main window goes without a repaint while a long command runs, at the bound: 20
// conditions and 20 actions (2^20 rules). The window is asked to repaint every 5 ms, as an
// animation or a resize would; the counter longest_gap_ms is the longest time between two of
// its paints from the click to the command's end. Arg 1 runs the command as the program does
// (its work off the GUI thread); arg 0 runs the same work on the GUI thread, as it ran before.
//   verilune_gui_bench --benchmark_filter=BM_Freeze
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchSupport.h"
#include "Desktop.h"
#include "MainMenu.h"
#include "app/Forms.h"

namespace verilune {
namespace {

using bench_support::FillFullTable;
using bench_support::ScratchPath;

constexpr int Size = 20;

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

// Closes the message a command ends with (Minimize's).
void CloseMessages() {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    poll->start();
}

enum Command { Reduce, ReduceAll, Minimize, Open, Save };

void BM_Freeze(benchmark::State& state) {
    const auto command = static_cast<Command>(state.range(0));
    const bool offTheGuiThread = state.range(1) != 0;
    const PrivateSettings settings;
    const ScratchPath file("freeze.dtf");
    CloseMessages();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto desktop = std::make_unique<Desktop>();
        Forms& forms = desktop->forms;
        desktop->window.resize(862, 600);
        desktop->window.show();
        desktop->window.dispatch([&forms] { forms.frmDecisionTableMain.FormActivate(); });
        FillFullTable(forms.frmDecisionTable, forms.frmConditions, forms.frmActions, Size, Size);
        forms.frmDecisionTable.SaveTable(file.Path());
        desktop->window.dispatch([&] { forms.frmDecisionTableMain.MRUManager1Click(file.Path()); });
        if (!offTheGuiThread) {
            // Without a window the platform runs long work at once, on the calling thread.
            desktop->platform.attachWindow(nullptr);
        }
        QApplication::processEvents();
        state.ResumeTiming();
        {
            const PaintGaps gaps(desktop->window);
            QApplication::processEvents();
            TfrmDecisionTableMain& main = forms.frmDecisionTableMain;
            desktop->window.dispatch([&] {
                switch (command) {
                case Reduce:
                    main.Reduce1Click();
                    break;
                case ReduceAll:
                    main.ReduceAll1Click();
                    break;
                case Minimize:
                    main.Minimize1Click();
                    break;
                case Open:
                    main.MRUManager1Click(file.Path());
                    break;
                case Save:
                    forms.frmDecisionTable.Modified = true;
                    main.S1Click();
                    break;
                }
            });
            QApplication::processEvents();
            longest = std::max(longest, gaps.longestMs());
        }
        state.PauseTiming();
        desktop->platform.attachWindow(&desktop->window);
        desktop.reset();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(BM_Freeze)
    ->ArgNames({"command", "off_gui_thread"})
    ->ArgsProduct({{Reduce, ReduceAll, Minimize, Open, Save}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace verilune
