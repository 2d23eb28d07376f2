#include "DecisionTreeCommand.h"

#include <memory>

#include <QMenu>

#include "DecisionTreeWindow.h"
#include "MainMenu.h"
#include "MainWindow.h"
#include "app/Forms.h"
#include "app/StoppableWork.h"
#include "codegen/CodeGenerator.h"

namespace verilune {

DecisionTreeCommand::DecisionTreeCommand(Forms& forms, MainWindow& window, QMenu& editMenu)
    : QObject(&window), forms_(forms), window_(window) {
    ShowDecisionTree1 = editMenu.addAction(QStringLiteral("Show decision tree"));
    ShowDecisionTree1->setObjectName(QStringLiteral("ShowDecisionTree1"));
    AssignAccessKeys(editMenu);
    connect(ShowDecisionTree1, &QAction::triggered, this, &DecisionTreeCommand::showTree);
}

void DecisionTreeCommand::showTree() {
    std::unique_ptr<const CodeGeneration> generation;
    window_.dispatch([this, &generation] {
        // The first language's rules for variables stand for all: a table any export refuses
        // shows no tree.
        // A large table's tree takes seconds: built off the window's thread, which it only reads.
        // A stop shows nothing.
        RunStoppableWork(forms_.platform, "Building the decision tree...",
                         [&](WorkProgress& progress) {
                             generation = std::make_unique<const CodeGeneration>(
                                 forms_.frmDecisionTable, Languages().front(), TreeOptions{},
                                 CodeForm::Automatic, progress);
                         });
    });
    if (!generation) {
        return;
    }
    if (shown) {
        shown->close();
    }
    shown = new DecisionTreeWindow(
        std::move(generation),
        [this](const std::function<void()>& handler) { window_.dispatch(handler); }, &window_);
    shown->show();
}

} // namespace verilune
