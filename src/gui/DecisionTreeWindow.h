#pragma once

#include <memory>

#include <QDialog>

#include "PageWindow.h"

class QLabel;

namespace verilune {

class CodeGeneration;
class DecisionTreeView;

// Edit, Show decision tree: a window of its own beside the main window, with zoom and the
// drawing's export to SVG and PNG.
class DecisionTreeWindow : public QDialog {
    Q_OBJECT

public:
    // Exports run through dispatch, which shows a failed write in the error box.
    DecisionTreeWindow(std::unique_ptr<const CodeGeneration> generation, Dispatcher dispatch,
                       QWidget* parent);
    ~DecisionTreeWindow() override;

    DecisionTreeView* view;
    QLabel* note;

    // Both write the file whole or not at all, raising the file errors of the platform.
    void exportSvg(const QString& fileName) const;
    void exportPng(const QString& fileName) const;

private:
    void askAndExport(const QString& filter, bool svg);

    std::unique_ptr<const CodeGeneration> generation_;
    Dispatcher dispatch_;
};

// "The tree has 8191 nodes; the first 12 levels are shown, 4096 nodes are hidden.", or empty
// when the whole tree is drawn.
QString HiddenNodesNote(unsigned long long treeNodes, int levels, unsigned long long hidden);

} // namespace verilune
