#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace verilune {

class DecisionTreeWindow;
class Forms;
class MainWindow;

// Edit, Show decision tree: the tree the code export would write, for a table the code can be
// generated from; the export's refusals (checked as for C) go to the error box and show nothing.
class DecisionTreeCommand : public QObject {
    Q_OBJECT

public:
    DecisionTreeCommand(Forms& forms, MainWindow& window, QMenu& editMenu);

    QAction* ShowDecisionTree1;
    // The window the last use opened, while it is open.
    QPointer<DecisionTreeWindow> shown;

    void showTree();

private:
    Forms& forms_;
    MainWindow& window_;
};

} // namespace verilune
