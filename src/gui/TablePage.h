#pragma once

#include "PageWindow.h"

class QAction;
class QMenu;

namespace verilune {

class GridView;
class DescriptionRows;
class TfrmDecisionTable;

// The table page: the condition descriptions beside the condition matrix on top, the action
// descriptions beside the action matrix below, a splitter between the two halves.
class TablePage : public PageWindow {
    Q_OBJECT

public:
    TablePage(TfrmDecisionTable& form, Dispatcher dispatch, QWidget* parent);

    void refreshFromForm() override;
    QWidget* initialFocus() const override;
    // The smallest page that shows both matrices, two rules and two rows of each, with the
    // upper pane at its design height (the lower one gives way first when the window shrinks).
    QSize minimumPageSize() const;

signals:
    // What the status bar shows: the rule of the current cell of the matrix in use.
    void statusTextChanged(const QString& text);

public:
    DescriptionRows* mmoConditions2;
    DescriptionRows* mmoActions2;
    GridView* sgrConditions;
    GridView* sgrActions;
    QMenu* ppmRules;
    QAction* Deleterule1;

private:
    void bindEvents();

    TfrmDecisionTable& form_;
    Dispatcher dispatch_;
};

} // namespace verilune
