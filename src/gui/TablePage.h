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

    // Zoom of both matrices and both description boxes, 1 for the design size.
    void setZoom(double factor);
    double zoom() const { return zoom_; }
    // Selects the rules first to last in both matrices and scrolls them into view.
    void showRules(int first, int last);
    // Marks a description line that Find found, its matrix row made current; the line of the
    // other box is unmarked.
    void markDescription(bool condition, int line);
    // "Rule 5 of 8", then the findings of the last check when there are any.
    QString statusText(int rule) const;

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
    double zoom_ = 1;
};

} // namespace verilune
