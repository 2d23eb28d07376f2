/*
 * Builds the decision table's page over a form that holds the data, and carries traffic both ways
 * between the two. Double clicks, typed marks, scrolling and the delete entry are wrapped in
 * closures and handed to dispatch_, which decides how the form's handlers run. In the other
 * direction the page reads the form's grids and lists directly when it is refreshed, marks a found
 * line or composes the status text. Construction order matters: the matrices come first because
 * the description boxes take a reference to them, and the connections come last because they need
 * the finished widgets.
 */
#include "TablePage.h"

#include <cmath>

#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>

#include "DescriptionRows.h"
#include "GridView.h"
#include "ProportionalPanes.h"
#include "table/FormDecisionTable.h"
#include "table/ReportedRules.h"

namespace verilune {

namespace {

// The two heights also set how the panes share the window: 208 of 444, so about 47 percent goes to
// the upper one.
constexpr int TopPaneHeight = 208;
constexpr int BottomPaneHeight = 236;
constexpr int DescriptionWidth = 209;
constexpr QMargins PaneMargins(24, 8, 15, 15);
constexpr int GapBeforeMatrix = 7;
constexpr int SplitterHandle = 3;
// Shared by both panes, so a difference in pane height shows up entirely as empty space below the
// matrix.
constexpr int MatrixDesignHeight = 185;

// What lies below a matrix in its pane: the design leaves the lower pane's matrix higher up.
constexpr int BottomMargin(int paneHeight) {
    // The upper pane gets 208 - 8 - 185 = 15, the same as the bottom of PaneMargins; the lower one
    // gets 236 - 8 - 185 = 43.
    return paneHeight - PaneMargins.top() - MatrixDesignHeight;
}

constexpr const char* DescriptionHint = "Double click to edit";
constexpr const char* ConditionMatrixHint = "This matrix can not be edited. It displays the "
                                            "possible Y/N combinations of your conditions.";
constexpr const char* ActionMatrixHint = "Enter X if the action is applicable for this "
                                         "combination of conditions, or - if it is not.";

// The box is tied to its matrix for life, so the matrix must already exist and the two must belong
// to the same half of the table.
DescriptionRows* MakeDescriptionBox(const TextList& list, GridView& matrix, QWidget* parent) {
    auto* box = new DescriptionRows(list, matrix, parent);
    box->setToolTip(QString::fromLatin1(DescriptionHint));
    box->setFixedWidth(DescriptionWidth);
    return box;
}

GridView* MakeMatrix(StringGrid& grid, const char* hint, QWidget* parent) {
    auto* matrix = new GridView(grid, parent);
    // Bars that are always present keep the visible area from jumping as rules come and go, and
    // minimumPageSize() counts on both of them taking up room.
    matrix->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    matrix->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    matrix->setToolTip(QString::fromLatin1(hint));
    return matrix;
}

// The description keeps its width, the matrix takes what the pane gains or loses; anchoring
// both to all four sides would let them overlap on a wide window.
QWidget* MakePane(QWidget& description, QWidget& matrix, int paneHeight) {
    auto* pane = new QWidget;
    auto* layout = new QHBoxLayout(pane);
    // PaneMargins is constant, so a copy takes the bottom margin that differs from pane to pane.
    QMargins margins = PaneMargins;
    margins.setBottom(BottomMargin(paneHeight));
    layout->setContentsMargins(margins);
    layout->setSpacing(GapBeforeMatrix);
    // Adding the widgets to the layout makes them children of the pane, in place of the page they
    // were created with.
    layout->addWidget(&description);
    // The stretch of 1 gives the matrix the spare width, next to a box of fixed width.
    layout->addWidget(&matrix, 1);
    return pane;
}

} // namespace

TablePage::TablePage(TfrmDecisionTable& form, Dispatcher dispatch, QWidget* parent)
    : PageWindow(TfrmDecisionTable::Caption, parent), form_(form), dispatch_(std::move(dispatch)) {
    sgrConditions = MakeMatrix(form.sgrConditions, ConditionMatrixHint, this);
    sgrActions = MakeMatrix(form.sgrActions, ActionMatrixHint, this);
    mmoConditions2 = MakeDescriptionBox(form.mmoConditions2, *sgrConditions, this);
    mmoActions2 = MakeDescriptionBox(form.mmoActions2, *sgrActions, this);
    NameControl(*mmoConditions2, {"mmoConditions2", "Conditions of the table",
                                  "The conditions, one per row of the condition matrix. Double "
                                  "click to edit them."});
    NameControl(*mmoActions2, {"mmoActions2", "Actions of the table",
                               "The actions, one per row of the action matrix. Double click to "
                               "edit them."});
    NameControl(*sgrConditions,
                {"sgrConditions", "Condition matrix",
                 "One column per rule, counted from 0: the answer Y or N to each condition, or - "
                 "where the rule holds for either answer. Not editable."});
    NameControl(*sgrActions, {"sgrActions", "Action matrix",
                              "One column per rule, counted from 0: X where the rule takes the "
                              "action, - where it does not. Type X or - into a cell."});

    QWidget* pnlTop = MakePane(*mmoConditions2, *sgrConditions, TopPaneHeight);
    QWidget* pnlBottom = MakePane(*mmoActions2, *sgrActions, BottomPaneHeight);
    QSplitter* panes =
        MakeSplitter(Qt::Vertical, *pnlTop, TopPaneHeight, *pnlBottom, BottomPaneHeight);
    // A taller window gives both panes their share of the height, in proportion.
    new ProportionalPanes(*panes,
                          static_cast<double>(TopPaneHeight) / (TopPaneHeight + BottomPaneHeight));
    fillPanel(*panes);

    // The menu is a child of the condition matrix and is destroyed with it.
    ppmRules = new QMenu(sgrConditions);
    Deleterule1 = ppmRules->addAction(QStringLiteral("Delete rule"));
    // With this policy Qt emits customContextMenuRequested instead of handling the click itself;
    // bindEvents() opens the menu from that signal.
    sgrConditions->setContextMenuPolicy(Qt::CustomContextMenu);

    // The action matrix follows its thumb while it is dragged, the condition matrix only when
    // the thumb is released.
    sgrConditions->horizontalScrollBar()->setTracking(false);
    // Must stay after the widgets and Deleterule1 are created, since the connections use those
    // pointers at once.
    bindEvents();
}

void TablePage::bindEvents() {
    connect(mmoConditions2, &DescriptionRows::doubleClicked, this,
            [this] { dispatch_([this] { form_.mmoConditions2DblClick(); }); });
    connect(mmoActions2, &DescriptionRows::doubleClicked, this,
            [this] { dispatch_([this] { form_.mmoActions2DblClick(); }); });
    connect(sgrActions, &GridView::characterTyped, this, [this](char character) {
        // The character is copied into the inner closure, so the work does not depend on the
        // slot's argument still being there when it runs.
        dispatch_([this, character] { form_.sgrActionsKeyPress(character); });
    });
    connect(sgrActions, &GridView::markCleared, this,
            [this] { dispatch_([this] { form_.ClearCurrentMark(); }); });
    for (GridView* matrix : {sgrConditions, sgrActions}) {
        // Both matrices look a rule up against the condition grid, so a reported rule is
        // recognised in the action matrix by the same column number.
        matrix->setReportedRules(
            [this](int rule) { return form_.Reported.Contains(rule, form_.sgrConditions); });
        connect(matrix, &GridView::currentRuleShown, this,
                [this](int rule) { emit statusTextChanged(statusText(rule)); });
    }
    // The grid takes the view's first column as a command, so never while another's work runs.
    connect(sgrConditions, &GridView::leftColChanged, this, [this](int leftCol) {
        // The form's grid learns its new first column before the handler runs, so the handler
        // finds the position already updated.
        dispatch_([this, leftCol] {
            form_.sgrConditions.SetLeftCol(leftCol);
            form_.sgrConditionsTopLeftChanged();
        });
    });
    connect(sgrActions, &GridView::leftColChanged, this, [this](int leftCol) {
        dispatch_([this, leftCol] {
            form_.sgrActions.SetLeftCol(leftCol);
            form_.sgrActionsTopLeftChanged();
        });
    });
    // Qt has already made the cell under the pointer current when the menu is asked for, so
    // "Delete rule" deletes the rule the user clicked.
    connect(sgrConditions, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports this point relative to its viewport, so the viewport does the
        // mapping; mapping from the matrix itself would be off by its frame and headers. The call
        // returns at once and the choice arrives through triggered.
        ppmRules->popup(sgrConditions->viewport()->mapToGlobal(at));
    });
    connect(Deleterule1, &QAction::triggered, this,
            [this] { dispatch_([this] { form_.Deleterule1Click(); }); });
}

// Adds up the fixed parts around the smallest matrix. The width is 24 + 209 + 7 + 15 = 255 plus
// the matrix, the height 208 + 3 + 8 + 43 = 262 plus the matrix. Scroll bar and frame sizes are
// asked of the widgets because they vary with the style.
QSize TablePage::minimumPageSize() const {
    const int frame = 2 * sgrActions->frameWidth();
    const QSize matrix(
        2 * GridView::ColumnWidth + sgrActions->verticalScrollBar()->sizeHint().width() + frame,
        2 * GridView::RowHeight + sgrActions->horizontalScrollBar()->sizeHint().height() + frame);
    const int width = PaneMargins.left() + DescriptionWidth + GapBeforeMatrix + matrix.width() +
                      PaneMargins.right();
    const int height = TopPaneHeight + SplitterHandle + PaneMargins.top() + matrix.height() +
                       BottomMargin(BottomPaneHeight);
    return {width, height};
}

QString TablePage::statusText(int rule) const {
    QString text = QStringLiteral("%1 of %2")
                       .arg(QString::fromStdString(RuleCaption(rule)))
                       .arg(form_.sgrConditions.ColCount());
    // The findings are read afresh on each call; an empty text leaves just the rule and the count,
    // without the separating spaces.
    const std::string findings = form_.Steps.StatusText(form_.sgrConditions);
    if (!findings.empty()) {
        text += QStringLiteral("    ") + QString::fromStdString(findings);
    }
    return text;
}

void TablePage::setZoom(double factor) {
    zoom_ = factor;
    for (GridView* matrix : {sgrConditions, sgrActions}) {
        matrix->setZoom(factor);
    }
    for (DescriptionRows* box : {mmoConditions2, mmoActions2}) {
        // Computed from the design width and not the current one, so repeated zooming gathers no
        // rounding error. At 1.1 the product is 229.9 and becomes 230, where a plain cast would
        // cut it to 229.
        box->setFixedWidth(static_cast<int>(std::lround(DescriptionWidth * factor)));
        box->followZoom();
    }
}

void TablePage::showRules(int first, int last) {
    for (GridView* matrix : {sgrConditions, sgrActions}) {
        matrix->selectRules(first, last);
    }
    // For a range, the first rule stands for the whole in the status text.
    emit statusTextChanged(statusText(first));
}

void TablePage::markDescription(bool condition, int line) {
    // One box gets the line and the other gets -1, which clears a mark left there by an earlier
    // hit.
    mmoConditions2->markLine(condition ? line : -1);
    mmoActions2->markLine(condition ? -1 : line);
    GridView* matrix = condition ? sgrConditions : sgrActions;
    StringGrid& grid = condition ? form_.sgrConditions : form_.sgrActions;
    if (line < grid.RowCount()) {
        // The column is kept, so the current rule stays the same. The form's grid changes first,
        // then the view is refreshed from it, and only then does currentIndex() give the cell to
        // scroll to.
        grid.SetCurrent(grid.Col(), line);
        matrix->refreshFromGrid();
        matrix->scrollTo(matrix->currentIndex());
    }
}

QWidget* TablePage::initialFocus() const {
    // Typed characters are bound for the action matrix alone, so marks can be entered as soon as
    // the page has the focus.
    return sgrActions;
}

void TablePage::refreshFromForm() {
    // The matrices first: a reset of theirs forgets the heights the descriptions give the rows.
    sgrConditions->refreshFromGrid();
    sgrActions->refreshFromGrid();
    mmoConditions2->refreshFromList();
    mmoActions2->refreshFromList();
}

} // namespace verilune
