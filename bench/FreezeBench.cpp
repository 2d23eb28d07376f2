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
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "BenchSupport.h"
#include "Desktop.h"
#include "GuiBenchSupport.h"
#include "app/Forms.h"
#include "codegen/Language.h"

namespace verilune {
namespace {

using bench_support::FillFullTable;
using bench_support::NumberedLines;
using bench_support::PrivateSettings;
using bench_support::ScratchPath;
using bench_support::ShownDesktop;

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

// Answers every modal window as soon as it is open: a file dialog chooses the file given, any
// other window (a message, a description editor) is closed, after what the user types there.
class ModalAnswers : public QObject {
public:
    ModalAnswers() {
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, [this] { answer(); });
        poll_.start();
    }
    void chooseFile(const std::string& path) { file_ = QString::fromStdString(path); }
    void typeInEditors(std::function<void()> type) { type_ = std::move(type); }

private:
    void answer() const {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            if (type_) {
                type_();
            }
            modal->close();
            return;
        }
        dialog->selectFile(file_);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(file_);
        }
        // QFileDialog keeps its accept protected; QDialog's is the same call.
        static_cast<QDialog*>(dialog)->accept();
    }

    QTimer poll_;
    QString file_;
    std::function<void()> type_;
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

// The files a run reads and writes, and who answers its dialogs.
struct Fixture {
    explicit Fixture(const std::string& outputExtension)
        : output("freeze-output" + outputExtension) {}
    ScratchPath table{"freeze.dtf"};
    ScratchPath plan{"freeze.btt"};
    ScratchPath output;
    ModalAnswers answers;
};

// A plan file of the table's size: the descriptions, then one line of marks per action.
void WritePlan(const std::string& path) {
    std::ofstream plan(path, std::ios::binary);
    plan << "Corvale plan 3.1\r\n";
    for (int i = 0; i < Size; ++i) {
        plan << "CO_Condition " << i << "_\r\n";
    }
    for (int i = 0; i < Size; ++i) {
        plan << "AC_Action " << i << "_\r\n";
    }
    std::string marks(std::size_t{1} << Size, '-');
    for (int action = 0; action < Size; ++action) {
        for (std::size_t rule = 0; rule < marks.size(); ++rule) {
            marks[rule] = (rule >> action) % 3 == 0 ? 'X' : '-';
        }
        plan << "TB_" << marks << "_\r\n";
    }
}

using Step = std::function<void(Desktop&, Fixture&)>;

TfrmDecisionTableMain& Main(Desktop& desktop) {
    return desktop.forms.frmDecisionTableMain;
}

void Run(Desktop& desktop, const std::function<void()>& handler) {
    desktop.window.dispatch(handler);
    QApplication::processEvents();
}

void OpenTable(Desktop& desktop, Fixture& files) {
    Run(desktop, [&] { Main(desktop).MRUManager1Click(files.table.Path()); });
}

// The pages typed in, the table not built yet.
void TypePages(Desktop& desktop, Fixture&) {
    Forms& forms = desktop.forms;
    forms.frmConditions.mmoConditions.SetText(NumberedLines("Condition ", Size));
    forms.frmConditions.mmoCondVars.SetText(NumberedLines("IsCondition", Size));
    forms.frmActions.mmoActionDescs.SetText(NumberedLines("Action ", Size));
    forms.frmActions.mmoActionStatements.SetText(NumberedLines("DoAction", Size));
    desktop.window.refreshViews();
}

// The table open with its second half of rules gone, for Add missing rules to add back.
void OpenHalfTable(Desktop& desktop, Fixture& files) {
    OpenTable(desktop, files);
    TfrmDecisionTable& table = desktop.forms.frmDecisionTable;
    table.sgrConditions.SetColCount(1 << (Size - 1));
    table.sgrActions.SetColCount(1 << (Size - 1));
    desktop.window.refreshViews();
}

// Whether the command did its work, so that a figure never stands for a command that did
// nothing.
using Check = std::function<bool(Desktop&, Fixture&)>;

// A command, from what it finds when it starts to what it runs and leaves. The file dialogs
// choose output, a file with the extension given.
struct Command {
    std::string name;
    Step prepare;
    Step run;
    Check ran;
    std::string outputExtension;
};

Step Handler(std::function<void(TfrmDecisionTableMain&)> handler) {
    return [handler = std::move(handler)](Desktop& desktop, Fixture&) { handler(Main(desktop)); };
}

int Rules(Desktop& desktop) {
    return desktop.forms.frmDecisionTable.sgrConditions.ColCount();
}

Check AllRules() {
    return [](Desktop& desktop, Fixture&) { return Rules(desktop) == 1 << Size; };
}

Check Written() {
    return [](Desktop&, Fixture& files) { return std::ifstream(files.output.Path()).good(); };
}

// An import leaves the whole table, untitled.
Check Imported() {
    return [](Desktop& desktop, Fixture&) {
        return Rules(desktop) == 1 << Size && Main(desktop).CurrentFileName.empty();
    };
}

// The table open and exported, for an import to read back.
Step Exported(const std::function<void(TfrmDecisionTableMain&)>& export_) {
    return [export_](Desktop& desktop, Fixture& files) {
        OpenTable(desktop, files);
        Run(desktop, [&] { export_(Main(desktop)); });
    };
}

Check Nothing() {
    return [](Desktop&, Fixture&) { return true; };
}

Check UndoesNext(const std::string& step) {
    return [step](Desktop& desktop, Fixture&) {
        return desktop.forms.History.UndoCaption() == "Undo " + step;
    };
}

Check RedoesNext(const std::string& step) {
    return [step](Desktop& desktop, Fixture&) {
        return desktop.forms.History.RedoCaption() == "Redo " + step;
    };
}

std::vector<Command> Commands() {
    const auto deleteFirstRule = [](Desktop& desktop, Fixture&) {
        desktop.forms.frmDecisionTable.sgrConditions.SetCurrent(0, 0);
        desktop.forms.frmDecisionTable.Deleterule1Click();
    };
    // The large steps, which Undo and Redo take back and do again.
    struct LargeStep {
        std::string name;
        Step prepare;
        Step run;
        std::string historyName;
    };
    const std::vector<LargeStep> steps{
        {"Build", TypePages, Handler([](auto& main) { main.bbtDecisionTableClick(); }),
         "DecisionTable"},
        {"Reduce", OpenTable, Handler([](auto& main) { main.Reduce1Click(); }), "Reduce"},
        {"ReduceAll", OpenTable, Handler([](auto& main) { main.ReduceAll1Click(); }), "Reduce all"},
        {"Minimize", OpenTable, Handler([](auto& main) { main.Minimize1Click(); }), "Minimize"},
        {"DeleteRule", OpenTable, deleteFirstRule, "Delete rule"},
        {"AddMissingRules", OpenHalfTable,
         Handler([](auto& main) { main.AddMissingRules1Click(); }), "Add missing rules"},
    };
    std::vector<Command> commands;
    for (const LargeStep& step : steps) {
        commands.push_back({step.name, step.prepare, step.run, UndoesNext(step.historyName), ""});
    }
    const std::vector<Command> others{
        {"CheckConsistency", OpenTable, Handler([](auto& main) { main.CheckCompleteness1Click(); }),
         Nothing(), ""},
        {"CheckCompleteness", OpenTable,
         Handler([](auto& main) { main.CheckCompleteness2Click(); }), Nothing(), ""},
        {"Analyse", OpenTable, Handler([](auto& main) { main.Analyse1Click(); }),
         [](Desktop& desktop, Fixture&) { return Main(desktop).Analysis.Generation() != 0; }, ""},
        {"Open", OpenTable,
         [](Desktop& desktop, Fixture& files) {
             Main(desktop).MRUManager1Click(files.table.Path());
         },
         AllRules(), ""},
        {"Save", OpenTable, Handler([](auto& main) { main.S1Click(); }), Nothing(), ""},
        {"SaveAs", OpenTable, Handler([](auto& main) { main.Saveas1Click(); }), Written(), ".dtf"},
        {"Import", OpenTable, Handler([](auto& main) { main.fromcorvale1Click(); }), Imported(),
         ".btt"},
        {"ExportHtml", OpenTable, Handler([](auto& main) { main.tohtml1Click(); }), Written(),
         ".html"},
        {"ExportDmn", OpenTable, Handler([](auto& main) { main.toDMN1Click(); }), Written(),
         ".dmn"},
        {"ExportCsv", OpenTable, Handler([](auto& main) { main.toCSV1Click(); }), Written(),
         ".csv"},
        // Read from what the export wrote.
        {"ImportDmn", Exported([](auto& main) { main.toDMN1Click(); }),
         Handler([](auto& main) { main.fromDMN1Click(); }), Imported(), ".dmn"},
        {"ImportCsv", Exported([](auto& main) { main.toCSV1Click(); }),
         Handler([](auto& main) { main.fromCSV1Click(); }), Imported(), ".csv"},
        {"EditConditions", OpenTable,
         [](Desktop& desktop, Fixture&) {
             desktop.forms.frmDecisionTable.mmoConditions2DblClick();
         },
         UndoesNext("edit of the conditions"), ""},
        // One condition fewer: the condition matrix is built anew, half as wide.
        {"EditConditionsRebuild", OpenTable,
         [](Desktop& desktop, Fixture& files) {
             files.answers.typeInEditors([&desktop] {
                 desktop.forms.frmConditions.mmoConditions.SetText(
                     NumberedLines("Condition ", Size - 1));
             });
             desktop.forms.frmDecisionTable.mmoConditions2DblClick();
         },
         [](Desktop& desktop, Fixture&) { return Rules(desktop) == 1 << (Size - 1); }, ""},
        {"EditActions", OpenTable,
         [](Desktop& desktop, Fixture&) { desktop.forms.frmDecisionTable.mmoActions2DblClick(); },
         UndoesNext("edit of the actions"), ""},
    };
    commands.insert(commands.end(), others.begin(), others.end());
    for (const Language& language : Languages()) {
        commands.push_back({"Export" + language.name, OpenTable,
                            Handler([&language](auto& main) { main.ExportCode(language); }),
                            Written(), "." + language.extension});
    }
    for (const LargeStep& step : steps) {
        const Step done = [step](Desktop& desktop, Fixture& files) {
            step.prepare(desktop, files);
            Run(desktop, [&] { step.run(desktop, files); });
        };
        commands.push_back({"Undo" + step.name, done,
                            Handler([](auto& main) { main.Undo1Click(); }),
                            RedoesNext(step.historyName), ""});
        commands.push_back({"Redo" + step.name,
                            [done](Desktop& desktop, Fixture& files) {
                                done(desktop, files);
                                Run(desktop, [&] { Main(desktop).Undo1Click(); });
                            },
                            Handler([](auto& main) { main.Redo1Click(); }),
                            UndoesNext(step.historyName), ""});
    }
    return commands;
}

void MeasureFreeze(benchmark::State& state, const Command& command, bool offTheGuiThread) {
    const PrivateSettings settings;
    Fixture files(command.outputExtension);
    {
        auto saved = std::make_unique<Desktop>();
        FillFullTable(saved->forms.frmDecisionTable, saved->forms.frmConditions,
                      saved->forms.frmActions, Size, Size);
        saved->forms.frmDecisionTable.SaveTable(files.table.Path());
    }
    WritePlan(files.plan.Path());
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
            Run(*desktop, [&] { command.run(*desktop, files); });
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
    for (const Command& command : Commands()) {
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
