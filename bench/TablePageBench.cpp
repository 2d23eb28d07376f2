// The table page at the bound: 20 conditions and 20 actions, 1,048,576 rules. How long it takes
// to show the page and to scroll its matrices far sideways, each painted as on screen (Qt's
// offscreen platform unless another is set).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>

#include "GridView.h"
#include "TablePage.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFromPages.h"

namespace verilune {
namespace {

constexpr int Conditions = 20;
constexpr int Actions = 20;

struct Document {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};

    // What the DecisionTable button does with the pages typed in, and a mark in every rule.
    Document() {
        std::string conditionText;
        std::string actionText;
        for (int line = 0; line < Conditions; ++line) {
            conditionText += "Condition " + std::to_string(line) + "\r\n";
            actionText += "Action " + std::to_string(line) + "\r\n";
        }
        frmConditions.mmoConditions.SetText(conditionText);
        frmActions.mmoActionDescs.SetText(actionText);
        BuildTableFromPages(table, frmConditions, frmActions);
        for (int rule = 0; rule < table.sgrActions.ColCount(); ++rule) {
            table.sgrActions.SetCell(rule, rule % Actions, "X");
        }
    }
};

// The page as the main window shows it, at the window's design size.
std::unique_ptr<TablePage> ShownPage(Document& document) {
    auto page = std::make_unique<TablePage>(
        document.table, [](const std::function<void()>& handler) { handler(); }, nullptr);
    page->resize(862, 480);
    page->show();
    page->refreshFromForm();
    return page;
}

// Showing the page over a freshly built table and painting it once.
void BM_TablePage_Show(benchmark::State& state) {
    Document document;
    for (auto _ : state) {
        const auto page = ShownPage(document);
        benchmark::DoNotOptimize(page->grab());
    }
}

// One jump of the condition matrix's scroll bar, the action matrix following, and the page
// painted: from the start to the middle, the end, a quarter and back.
void BM_TablePage_Scroll(benchmark::State& state) {
    Document document;
    const auto page = ShownPage(document);
    QScrollBar& bar = *page->sgrConditions->horizontalScrollBar();
    const int stops[] = {bar.maximum() / 2, bar.maximum(), bar.maximum() / 4, 0};
    std::size_t next = 0;
    for (auto _ : state) {
        bar.setValue(stops[next++ % std::size(stops)]);
        QApplication::processEvents();
        benchmark::DoNotOptimize(page->grab());
    }
    state.counters["left column"] = document.table.sgrActions.LeftCol();
}

// Zoom of the shown page in and back out, both matrices and their million columns resized.
void BM_TablePage_Zoom(benchmark::State& state) {
    Document document;
    const auto page = ShownPage(document);
    double zoom = 1;
    for (auto _ : state) {
        zoom = zoom == 1 ? 1.5 : 1;
        page->setZoom(zoom);
        QApplication::processEvents();
        benchmark::DoNotOptimize(page->grab());
    }
}

BENCHMARK(BM_TablePage_Zoom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TablePage_Show)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TablePage_Scroll)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace verilune

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
