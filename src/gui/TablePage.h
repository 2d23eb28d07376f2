#pragma once

#include "PageWindow.h"

class QAction;
class QMenu;

namespace verilune {

class GridView;
class TextListEdit;
class TfrmDecisionTable;

// The table page: the condition descriptions beside the condition matrix on top, the action
// descriptions beside the action matrix below, a splitter between the two halves.
class TablePage : public PageWindow {
    Q_OBJECT

public:
    TablePage(TfrmDecisionTable& form, Dispatcher dispatch, QWidget* parent);

    void refreshFromForm() override;

    TextListEdit* mmoConditions2;
    TextListEdit* mmoActions2;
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
