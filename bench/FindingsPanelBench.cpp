// The findings panel at the bound: a full table of 20 conditions and 20 actions, whose analysis
// finds about a million findings (nearly every rule mergeable with a neighbour), through the real
// window on Qt's offscreen platform. Each step is timed from the user's input to the window
// painted again; longest_ms is the slowest single step, which is what a user feels as a freeze.
//   verilune_gui_bench --benchmark_filter=BM_FindingsPanel
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include "BenchSupport.h"
#include "Desktop.h"
#include "FindingsPanel.h"
#include "GridView.h"
#include "GuiBenchSupport.h"
#include "ScaleTable.h"
#include "TableNavigation.h"
#include "TablePage.h"
#include "app/Forms.h"
#include "table/analysis/Analyse.h"

namespace verilune {
namespace {

constexpr int Size = 20; // conditions and actions

// The window with the table open on its page, analysed or not yet.
class PanelScene {
public:
    explicit PanelScene(bool analysed, bool twoLargeClasses = false) : file_("findings-panel.dtf") {
        TfrmDecisionTable& table = forms().frmDecisionTable;
        bench_support::FillFullTable(table, forms().frmConditions, forms().frmActions, Size, Size);
        table.ResetActionMatrix(table.sgrActions);
        bench_support::MarkOnFiveConditions(table.sgrActions);
        if (twoLargeClasses) {
            bench_support::AlternateFirstCondition(table.sgrConditions);
        }
        table.SaveTable(file_.Path());
        window().dispatch([this] { forms().frmDecisionTableMain.MRUManager1Click(file_.Path()); });
        paint();
        if (analysed) {
            analyse();
        }
    }

    MainWindow& window() { return desktop_->window; }
    Forms& forms() { return desktop_->forms; }
    FindingsPanel& panel() { return *desktop_->window.findings; }
    QTableView& list() { return *panel().list(); }
    int rows() { return list().model()->rowCount(); }

    // F7, its work off the window's thread as the program runs it.
    void analyse() {
        window().dispatch([this] { forms().frmDecisionTableMain.Analyse1Click(); });
        paint();
    }
    // What the user waits for: the events the input caused handled and the window drawn.
    void paint() {
        QApplication::processEvents();
        window().repaint();
    }
    // A click on the row: the panel hands it to the main form, as the mouse or the arrow keys do.
    void choose(int row) {
        list().selectionModel()->setCurrentIndex(list().model()->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        paint();
    }

private:
    const bench_support::PrivateSettings settings_;
    const bench_support::ScratchPath file_;
    const std::unique_ptr<Desktop> desktop_ = bench_support::ShownDesktop();
};

// Times each step separately; the slowest goes into the counters with the mean.
class StepClock {
public:
    template <typename Step> void time(benchmark::State& state, Step step) {
        QElapsedTimer clock;
        clock.start();
        step();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        longest_ = std::max(longest_, ms);
        state.SetIterationTime(ms / 1e3);
    }
    void report(benchmark::State& state, PanelScene& scene) const {
        state.counters["longest_ms"] = longest_;
        state.counters["findings"] = scene.rows();
    }

private:
    double longest_ = 0;
};

// F7 until the panel shows the findings painted: the analysis and all the window does after it.
// (FreezeBench has the window's longest time without a paint meanwhile.)
void BM_FindingsPanel_Analyse(benchmark::State& state) {
    PanelScene scene(false);
    StepClock clock;
    for (auto _ : state) {
        clock.time(state, [&] { scene.analyse(); });
    }
    clock.report(state, scene);
}

// Only the window's part once the analysis has been made: the findings handed over, the panel
// filled and painted. All of it runs on the window's thread.
void BM_FindingsPanel_Fill(benchmark::State& state) {
    PanelScene scene(false);
    const Findings findings = Analyse(scene.forms().frmDecisionTable);
    StepClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Findings> copy(findings);
        state.ResumeTiming();
        clock.time(state, [&] {
            scene.window().dispatch([&] {
                scene.forms().frmDecisionTableMain.Analysis.Show(std::move(*copy),
                                                                 scene.forms().frmDecisionTable);
            });
            scene.paint();
        });
    }
    clock.report(state, scene);
}

// The list scrolled to its end and back, each painted.
void BM_FindingsPanel_ScrollToEnd(benchmark::State& state) {
    PanelScene scene(true);
    StepClock clock;
    bool atEnd = false;
    for (auto _ : state) {
        atEnd = !atEnd;
        clock.time(state, [&] {
            if (atEnd) {
                scene.list().scrollToBottom();
            } else {
                scene.list().scrollToTop();
            }
            scene.paint();
        });
    }
    clock.report(state, scene);
}

// A row far down chosen: its rules selected in the table and scrolled to, both painted.
void BM_FindingsPanel_ChooseFarRow(benchmark::State& state) {
    PanelScene scene(true);
    scene.list().scrollToBottom();
    scene.paint();
    StepClock clock;
    int row = scene.rows() - 1;
    for (auto _ : state) {
        clock.time(state, [&] { scene.choose(row); });
        row = row > scene.rows() - 50 ? row - 7 : scene.rows() - 1;
    }
    clock.report(state, scene);
    // That the table went there: the rule current and the first the table page shows.
    state.counters["current_rule"] = scene.forms().frmDecisionTable.sgrConditions.Col();
    state.counters["first_rule_shown"] = scene.window().tablePage->sgrConditions->columnAt(0);
}

// F8 and Shift+F8 in turn near the end of the list, the panel following each step.
void BM_FindingsPanel_StepNearEnd(benchmark::State& state) {
    PanelScene scene(true);
    scene.choose(scene.rows() - 20);
    const TableNavigation& navigation = *scene.window().navigation;
    StepClock clock;
    bool forward = false;
    for (auto _ : state) {
        forward = !forward;
        clock.time(state, [&] {
            (forward ? navigation.NextFinding1 : navigation.PreviousFinding1)->trigger();
            scene.paint();
        });
    }
    clock.report(state, scene);
}

// The panel made taller and lower again, as its splitter handle is dragged.
void BM_FindingsPanel_Resize(benchmark::State& state) {
    PanelScene scene(true);
    scene.list().scrollToBottom();
    StepClock clock;
    int height = 120;
    for (auto _ : state) {
        height = height == 120 ? 260 : 120;
        clock.time(state, [&] {
            scene.window().resizeDocks({&scene.panel()}, {height}, Qt::Vertical);
            scene.paint();
        });
    }
    clock.report(state, scene);
}

// Two classes of half a million equal rules each, so that a finding names 524,288 scattered
// rules: F7 to the panel painted, and the first finding chosen, its rules marked in the table.
void BM_FindingsPanel_ScatteredRules(benchmark::State& state) {
    PanelScene scene(false, true);
    StepClock clock;
    for (auto _ : state) {
        clock.time(state, [&] {
            scene.analyse();
            scene.choose(0);
        });
    }
    clock.report(state, scene);
}

// The scene takes seconds to build, so each runs a fixed number of steps in one scene.
BENCHMARK(BM_FindingsPanel_Analyse)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindingsPanel_Fill)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindingsPanel_ScrollToEnd)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindingsPanel_ChooseFarRow)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindingsPanel_StepNearEnd)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindingsPanel_ScatteredRules)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindingsPanel_Resize)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keys in the list, its current row the first in the column given: End, and a letter no text of
// the list begins with, which the view's type-ahead looks for from row to row.
void BM_FindingsPanel_Keys(benchmark::State& state) {
    PanelScene scene(true);
    const int key = static_cast<int>(state.range(0));
    scene.list().setCurrentIndex(scene.list().model()->index(0, static_cast<int>(state.range(1))));
    scene.list().setFocus();
    StepClock clock;
    for (auto _ : state) {
        clock.time(state, [&] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                            key == Qt::Key_End ? QString() : QString(QChar(key).toLower()));
            QApplication::sendEvent(&scene.list(), &press);
            scene.paint();
        });
    }
    clock.report(state, scene);
}
BENCHMARK(BM_FindingsPanel_Keys)
    ->ArgNames({"key", "column"})
    ->ArgsProduct({{Qt::Key_End, Qt::Key_Z}, {0, 1, 2}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace verilune
