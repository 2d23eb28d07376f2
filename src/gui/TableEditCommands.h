#pragma once

#include <functional>
#include <string>

#include <QObject>

#include "PageWindow.h"

class QMenu;
class QStatusBar;

namespace verilune {

class DescriptionRows;
class GridView;
struct RuleRange;
class TableEditEntries;
class TableEdits;
class TablePage;
class TfrmDecisionTable;

// Runs the table page's edits from their menu entries, keys and pop-up menus: finds what they
// work on (the selected cells and rules of the matrix in use, the selected description line),
// reads and writes the system clipboard, asks for a new line's texts, and selects what an edit
// of rules leaves in place.
class TableEditCommands : public QObject {
    Q_OBJECT

public:
    static constexpr const char* RulesMimeType = "application/x-verilune-rules";

    TableEditCommands(TableEdits& edits, TfrmDecisionTable& table, TablePage& page,
                      TableEditEntries& entries, Dispatcher dispatch, QStatusBar& statusBar);

    // The matrix the clipboard and rule commands work on: the one last given the focus.
    GridView& matrixInUse() const;

private:
    void bindEntries();
    void bindPage();
    // Runs an edit through the main window's dispatch, then selects the rules it left in place.
    void run(const std::function<void()>& edit);
    void copy();
    void paste();
    void pasteRules();
    static std::string clipboardRules();
    void offerPasteRules();
    void onRules(void (TableEdits::*edit)(RuleRange));
    void insertLine(bool condition);
    void showPopup(QMenu& menu, QWidget& over, const QPoint& at);

    TableEdits& edits_;
    TfrmDecisionTable& table_;
    TablePage& page_;
    TableEditEntries& entries_;
    Dispatcher dispatch_;
    QStatusBar& statusBar_;
    GridView* matrixInUse_;
    QMenu* conditionLines_;
    QMenu* actionLines_;
};

} // namespace verilune
