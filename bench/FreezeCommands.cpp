/*
 * Builds the list of commands that the freeze benchmark times, and the input files they start
 * from. Each command is a set of closures: prepare brings a fresh Desktop to the state the command
 * needs, run is the timed part, and ran then looks at the desktop or the output file to tell
 * whether the work happened. WriteFiles must come before any prepare that opens the table, because
 * OpenTable reads the file it saves. Prepare steps dispatch their own handlers through Run,
 * whereas the timed run is normally dispatched by the benchmark loop.
 */
#include "FreezeCommands.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "DecisionTreeCommand.h"
#include "DecisionTreeWindow.h"
#include "PrintCommands.h"
#include "app/Forms.h"
#include "codegen/Language.h"

namespace verilune::freeze_bench {

void Run(Desktop& desktop, const std::function<void()>& handler) {
    desktop.window.dispatch(handler);
    // Events the handler left pending are handled here, so that a prepare step does not leave them
    // to fall into the timed part.
    QApplication::processEvents();
}

namespace {

using bench_support::FillFullTable;
using bench_support::NumberedLines;

// A plan file of the table's size: the descriptions, then one line of marks per action.
void WritePlan(const std::string& path) {
    // Binary mode keeps each "\r\n" as written; text mode on Windows would turn it into "\r\r\n".
    std::ofstream plan(path, std::ios::binary);
    plan << "Corvale plan 3.1\r\n";
    for (int i = 0; i < Size; ++i) {
        plan << "CO_Condition " << i << "_\r\n";
    }
    for (int i = 0; i < Size; ++i) {
        plan << "AC_Action " << i << "_\r\n";
    }
    // One character per rule, 2^20 = 1,048,576 in all. The string is reused for every action,
    // which is fine because the inner loop overwrites each position.
    std::string marks(std::size_t{1} << Size, '-');
    for (int action = 0; action < Size; ++action) {
        for (std::size_t rule = 0; rule < marks.size(); ++rule) {
            // Shifting by the action gives each row a different pattern. Rule 6 is marked for
            // action 0 (6 % 3 = 0) and action 1 (3 % 3 = 0) but not for action 2 (1 % 3 = 1).
            marks[rule] = (rule >> action) % 3 == 0 ? 'X' : '-';
        }
        plan << "TB_" << marks << "_\r\n";
    }
}

TfrmDecisionTableMain& Main(Desktop& desktop) {
    return desktop.forms.frmDecisionTableMain;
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
    // The texts are set straight into the forms, outside a dispatch, so the window is refreshed
    // explicitly.
    desktop.window.refreshViews();
}

// The table open with its second half of rules gone, for Add missing rules to add back.
void OpenHalfTable(Desktop& desktop, Fixture& files) {
    OpenTable(desktop, files);
    TfrmDecisionTable& table = desktop.forms.frmDecisionTable;
    // Keeps columns 0 to 524,287 (2^19 of 2^20). Both grids hold one column per rule, so they must
    // be cut to the same count.
    table.sgrConditions.SetColCount(1 << (Size - 1));
    table.sgrActions.SetColCount(1 << (Size - 1));
    desktop.window.refreshViews();
}

// Adapts a handler of the main form to a Step. The form is looked up at each call, not captured,
// because every iteration makes a new Desktop.
Step Handler(std::function<void(TfrmDecisionTableMain&)> handler) {
    return [handler = std::move(handler)](Desktop& desktop, Fixture&) { handler(Main(desktop)); };
}

int Rules(Desktop& desktop) {
    return desktop.forms.frmDecisionTable.sgrConditions.ColCount();
}

Check AllRules() {
    return [](Desktop& desktop, Fixture&) { return Rules(desktop) == 1 << Size; };
}

// Tells that the output file exists and opens, not what it holds. MeasureFreeze removes the file
// before prepare, so one left by an earlier iteration does not count.
Check Written() {
    return [](Desktop&, Fixture& files) { return std::ifstream(files.output.Path()).good(); };
}

// An import leaves the whole table, untitled.
Check Imported() {
    return [](Desktop& desktop, Fixture&) {
        // The rule count alone would not do: prepare has already put a table of this size in the
        // window. The empty file name tells the imported table from the opened one.
        return Rules(desktop) == 1 << Size && Main(desktop).CurrentFileName.empty();
    };
}

// The table open and exported, for an import to read back.
Step Exported(const std::function<void(TfrmDecisionTableMain&)>& export_) {
    // The function is captured by copy because the Step outlives the parameter. The export and the
    // later import both get files.output from the dialog answers, which MeasureFreeze sets before
    // prepare.
    return [export_](Desktop& desktop, Fixture& files) {
        OpenTable(desktop, files);
        Run(desktop, [&] { export_(Main(desktop)); });
    };
}

Check Nothing() {
    return [](Desktop&, Fixture&) { return true; };
}

// Compares the whole caption, so the step must be the exact name the history records, as in "Undo
// Reduce all".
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

} // namespace

// FreezeBench.cpp calls this from a static initializer, so it only assembles closures and opens no
// window; a Desktop is touched only when a step is called.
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
        // The name in the Undo and Redo captions, which can differ from the benchmark's: "Build"
        // is recorded as "DecisionTable".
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
             // Not OpenTable, which would dispatch a second time inside the dispatch that
             // MeasureFreeze already makes.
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
             // The typing must be in place before the editor opens, since ModalAnswers calls it
             // from its timer while the editor is modal and then closes it. With 19 lines left,
             // the check expects 2^19 = 524,288 rules.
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
        // The handler holds a reference to the language, so the list behind Languages() must
        // outlive the commands. The extension comes without its dot.
        commands.push_back({"Export" + language.name, OpenTable,
                            Handler([&language](auto& main) { main.ExportCode(language); }),
                            Written(), "." + language.extension});
    }
    // The final true sets dispatchesItself, so MeasureFreeze calls run directly instead of through
    // Run.
    commands.push_back(
        {"ShowDecisionTree", OpenTable,
         [](Desktop& desktop, Fixture&) { desktop.window.decisionTree->showTree(); },
         [](Desktop& desktop, Fixture&) { return desktop.window.decisionTree->shown != nullptr; },
         "", true});
    // Export to PDF prints at most 2,000 pages, fewer than 20 conditions make: 12 and 14
    // conditions (187 and 863 pages), filled in the window.
    for (const int conditions : {12, 14}) {
        commands.push_back(
            {"ExportPdf" + std::to_string(conditions),
             [conditions](Desktop& desktop, Fixture&) {
                 // Gives 2^12 = 4,096 or 2^14 = 16,384 rules; the table file is not used here.
                 FillFullTable(desktop.forms.frmDecisionTable, desktop.forms.frmConditions,
                               desktop.forms.frmActions, conditions, Size);
                 desktop.window.refreshViews();
             },
             [](Desktop& desktop, Fixture&) { desktop.window.printing->chooseAndExportPdf(); },
             Written(), ".pdf"});
    }
    for (const LargeStep& step : steps) {
        // Captures the step by value, because the steps vector is gone by the time the commands
        // run. The step gets a dispatch of its own, finished before the Undo that follows.
        const Step done = [step](Desktop& desktop, Fixture& files) {
            step.prepare(desktop, files);
            Run(desktop, [&] { step.run(desktop, files); });
        };
        commands.push_back({"Undo" + step.name, done,
                            Handler([](auto& main) { main.Undo1Click(); }),
                            RedoesNext(step.historyName), ""});
        // Prepare does the step and takes it back, so that the timed Redo has something to redo;
        // afterwards the step must again be the next to undo.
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

void WriteFiles(const Fixture& files) {
    {
        // The block destroys this window and its full table before the plan is written and the
        // benchmark opens its own.
        auto saved = std::make_unique<Desktop>();
        FillFullTable(saved->forms.frmDecisionTable, saved->forms.frmConditions,
                      saved->forms.frmActions, Size, Size);
        saved->forms.frmDecisionTable.SaveTable(files.table.Path());
    }
    WritePlan(files.plan.Path());
}

} // namespace verilune::freeze_bench
