// The findings of the checks at the bound, 1,048,576 rules: the completeness report (the
// check, its message and the rules it selects), its message box up and painted, and the table
// page painted with half the rules selected. Through the widgets, on Qt's offscreen platform
// unless another is set.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QPixmap>

#include "MessageDialog.h"
#include "TablePage.h"
#include "WrappedTextView.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFindings.h"
#include "table/TableFromPages.h"

namespace verilune {
namespace {

constexpr int Conditions = 20;

// 20 conditions and one action; every rule marked, or every second one (`step` 2), or none.
struct Document {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};

    explicit Document(int markEvery) {
        std::string conditionText;
        for (int line = 0; line < Conditions; ++line) {
            conditionText += "Condition " + std::to_string(line) + "\r\n";
        }
        frmConditions.mmoConditions.SetText(conditionText);
        frmActions.mmoActionDescs.SetText("Action");
        BuildTableFromPages(table, frmConditions, frmActions);
        for (int rule = 0; markEvery > 0 && rule < table.sgrActions.ColCount(); rule += markEvery) {
            table.sgrActions.SetCell(rule, 0, "X");
        }
    }
};

// Check Completeness without its box: the list, the message and the rules selected.
void BM_Findings_CompletenessReport(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    std::size_t length = 0;
    for (auto _ : state) {
        length = ReportCompleteness(document.table).size();
    }
    state.counters["message bytes"] = static_cast<double>(length);
}

// The message box from its text to its first paint, and closed again.
void BM_Findings_MessageBoxUp(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    const QString text = QString::fromStdString(ReportCompleteness(document.table));
    int lines = 0;
    for (auto _ : state) {
        MessageDialog box(QMessageBox::NoIcon, QStringLiteral("Verilune"), text, nullptr);
        box.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(box.grab());
        lines = box.textView()->lineCount();
        box.close();
    }
    state.counters["message bytes"] = static_cast<double>(text.size());
    state.counters["lines"] = lines;
}

// The table page painted while the completeness report selects every second rule.
void BM_Findings_PagePaintedWithReport(benchmark::State& state) {
    Document document(2);
    ReportCompleteness(document.table);
    TablePage page(
        document.table, [](const std::function<void()>& handler) { handler(); }, nullptr);
    page.resize(862, 480);
    page.show();
    page.refreshFromForm();
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.grab());
    }
    state.counters["selected rules"] =
        static_cast<double>(document.table.Reported.Rules(document.table.sgrConditions).size());
}

// Argument: a mark every n rules; 0 marks none, so every rule is listed (the longest message).
BENCHMARK(BM_Findings_CompletenessReport)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Findings_MessageBoxUp)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Findings_PagePaintedWithReport)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace verilune
