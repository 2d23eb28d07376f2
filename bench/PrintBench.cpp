// The table on paper and as a tree: a PDF of a table of 12 conditions (4096 rules, some 190
// pages), and the decision tree window's first paint at 16 and 20 conditions, the tree built
// beforehand as the code export builds it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include "DecisionTreeView.h"
#include "codegen/CodeGenerator.h"
#include "codegen/Language.h"
#include "print/PdfExport.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFromPages.h"

namespace verilune {
namespace {

// A full table of n conditions with variables, 20 actions with statements, rule r marking
// action r % 20.
struct FullTable {
    explicit FullTable(int conditions) {
        std::string descriptions;
        std::string variables;
        for (int line = 0; line < conditions; ++line) {
            descriptions += "Condition " + std::to_string(line) + "\r\n";
            variables += "c" + std::to_string(line) + "\r\n";
        }
        std::string actions;
        std::string statements;
        for (int line = 0; line < 20; ++line) {
            actions += "Action " + std::to_string(line) + "\r\n";
            statements += "a" + std::to_string(line) + "();\r\n";
        }
        frmConditions.mmoConditions.SetText(descriptions);
        frmConditions.mmoCondVars.SetText(variables);
        frmActions.mmoActionDescs.SetText(actions);
        frmActions.mmoActionStatements.SetText(statements);
        BuildTableFromPages(table, frmConditions, frmActions);
        for (int rule = 0; rule < table.sgrActions.ColCount(); ++rule) {
            table.sgrActions.SetCell(rule, rule % 20, "X");
        }
    }
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

void BM_Print_PdfOf12Conditions(benchmark::State& state) {
    const FullTable table(12);
    const QTemporaryDir folder;
    const std::string out = QDir(folder.path()).filePath(QStringLiteral("t.pdf")).toStdString();
    for (auto _ : state) {
        ExportTablePdf(table.table, "t.dtf", out);
    }
}

// The window's view made from the tree and painted once at the window's size.
void BM_DecisionTree_FirstPaint(benchmark::State& state) {
    const FullTable table(static_cast<int>(state.range(0)));
    const CodeGeneration generation(table.table, Languages().front());
    std::size_t drawn = 0;
    for (auto _ : state) {
        DecisionTreeView view(generation);
        view.resize(800, 500);
        benchmark::DoNotOptimize(view.grab());
        drawn = view.drawing().nodes.size();
    }
    state.counters["nodes drawn"] = static_cast<double>(drawn);
}

BENCHMARK(BM_Print_PdfOf12Conditions)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecisionTree_FirstPaint)
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace verilune
