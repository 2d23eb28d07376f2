/*
 * A table view over a StringGrid that keeps the view's current cell and scroll position in step
 * with the grid's. After a command refreshFromGrid brings the grid's state into the view; the
 * other way, currentChanged writes the current cell into the grid, while a scroll is only reported
 * by leftColChanged. Key presses pass through takeEditKey, then the single-cell marks, then
 * QTableView. Marks are not written here but sent out as signals.
 */
#include "GridView.h"

#include <algorithm>
#include <cmath>

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>

#include "Cp1252.h"
#include "GridModel.h"

namespace verilune {

namespace {

// False for empty text, as arrow keys give, and for text with a control character anywhere in it,
// such as Enter's or Escape's.
bool IsPrintable(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return false;
        }
    }
    return true;
}

// Two pixels less than the row: a row of 13 gets a font of 11.
constexpr int CellFontPixels(int rowHeight) {
    return rowHeight - 2;
}

// Every section the default size without a signal per section: at a million columns the
// header would otherwise tell the view of each one in turn.
void SetUniformSize(QHeaderView& header, int sectionSize) {
    // The view does not hear of the new size, so the caller must bring its geometry up to date, as
    // setZoom does.
    const bool blocked = header.blockSignals(true);
    header.setDefaultSectionSize(sectionSize);
    header.blockSignals(blocked);
}

void MakeUniform(QHeaderView& header, int sectionSize) {
    // A minimum of 1 lets zooming go below the style's own minimum size. Fixed stops only the
    // user's dragging; resizeSection still works, and the description boxes rely on it.
    header.setMinimumSectionSize(1);
    header.setDefaultSectionSize(sectionSize);
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.hide();
}

} // namespace

GridView::GridView(StringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridModel(grid, this)) {
    // The section sizes go first: set after the model, they would resize a million sections
    // one by one.
    MakeUniform(*horizontalHeader(), ColumnWidth);
    MakeUniform(*verticalHeader(), RowHeight);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // selectedArea relies on this: it reads the first range only.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Rows are 13 pixels high; the text needs a font to match.
    QFont cellFont = font();
    cellFont.setPixelSize(CellFontPixels(RowHeight));
    setFont(cellFont);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setModel(model_);

    // Per-item scrolling makes the scroll value the first visible column.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridView::reportLeftCol);
}

void GridView::reportLeftCol(int value) {
    // Code here that scrolls to the grid's own left column finds the two equal, so it causes no
    // signal.
    if (grid_.LeftCol() != value) {
        emit leftColChanged(value);
    }
}

void GridView::refreshFromGrid() {
    model_->refresh();
    // A reset lays the view out later; the scroll range has to be right now.
    executeDelayedItemsLayout();
    // Must follow the layout: a scroll bar cuts a value down to the range it has at that moment.
    horizontalScrollBar()->setValue(grid_.LeftCol());
    const QModelIndex current = model_->index(grid_.Row(), grid_.Col());
    // An unchanged current cell is left alone, because ClearAndSelect would shrink a selected
    // range to that one cell.
    if (currentIndex() != current) {
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    }
}

void GridView::setZoom(double factor) {
    // Sizes are worked out from the unzoomed constants, so rounding does not add up over repeated
    // zooming. With rows of 13, a factor of 1.5 gives 19.5, rounded to 20, and a font of 18; a
    // factor of 0.25 gives 3, raised to 4, and the font is held at 3.
    columnWidth_ = std::max(8, static_cast<int>(std::lround(ColumnWidth * factor)));
    rowHeight_ = std::max(4, static_cast<int>(std::lround(RowHeight * factor)));
    QFont cellFont = font();
    cellFont.setPixelSize(std::max(3, CellFontPixels(rowHeight_)));
    setFont(cellFont);
    SetUniformSize(*horizontalHeader(), columnWidth_);
    SetUniformSize(*verticalHeader(), rowHeight_);
    // The rows' own heights (the descriptions' wrapping) are set again by their boxes.
    for (int row = 0; row < verticalHeader()->count(); ++row) {
        verticalHeader()->resizeSection(row, rowHeight_);
    }
    // Works out the scroll range that the silent resizing left stale, so that the left column set
    // next is not cut down to the old range.
    updateGeometries();
    horizontalScrollBar()->setValue(grid_.LeftCol());
    viewport()->update();
}

void GridView::selectRules(int first, int last) {
    // A last rule past the end is cut back: with 10 columns, 8 to 20 selects 8 and 9. A first rule
    // outside the grid changes nothing.
    const int lastColumn = std::min(last, grid_.ColCount() - 1);
    if (first < 0 || first > lastColumn) {
        return;
    }
    // The grid goes first, so that the signals the view raises below find it already in agreement.
    // SetCurrent takes the column before the row, the model's index() the row before the column.
    grid_.SetCurrent(first, grid_.Row());
    grid_.SetLeftCol(first);
    const QModelIndex current = model_->index(grid_.Row(), first);
    // NoUpdate moves the current cell only; the next call sets the selection, over the full height
    // of the columns.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selectionModel()->select(
        QItemSelection(model_->index(0, first), model_->index(grid_.RowCount() - 1, lastColumn)),
        QItemSelectionModel::ClearAndSelect);
    horizontalScrollBar()->setValue(first);
}

void GridView::setReportedRules(std::function<bool(int rule)> isReported) {
    model_->setReportedRules(std::move(isReported));
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid()) {
        grid_.SetCurrent(current.column(), current.row());
        // Without focus the rule is not announced; focusInEvent announces it when the focus
        // arrives.
        if (hasFocus()) {
            emit currentRuleShown(current.column());
        }
    }
    QTableView::currentChanged(current, previous);
}

void GridView::focusInEvent(QFocusEvent* event) {
    emit focusEntered();
    emit currentRuleShown(grid_.Col());
    QTableView::focusInEvent(event);
}

bool GridView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QTableView::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    QString tip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    if (!toolTip().isEmpty()) {
        // The cell's own tip comes first, the widget's below it. If both are empty, showText hides
        // a tip still on display.
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + toolTip();
    }
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    return true;
}

CellArea GridView::selectedArea() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        // With nothing selected the current cell stands for the area. The order is left, top,
        // right, bottom.
        return CellArea{grid_.Col(), grid_.Row(), grid_.Col(), grid_.Row()};
    }
    // Contiguous selection: a single range.
    const QItemSelectionRange& range = selection.first();
    return CellArea{range.left(), range.top(), range.right(), range.bottom()};
}

void GridView::selectArea(const CellArea& area) {
    // Cuts the area to the grid's present size before indexes are made from it. The current cell
    // does not move.
    const CellArea inside = area.Inside(grid_.ColCount(), grid_.RowCount());
    const QModelIndex topLeft = model_->index(inside.top, inside.left);
    const QModelIndex bottomRight = model_->index(inside.bottom, inside.right);
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

void GridView::selectWholeRules() {
    const CellArea area = selectedArea();
    // Keeps the selected columns and stretches them over the full height: rows 2 to 4 of columns 3
    // to 5 become columns 3 to 5 entire.
    selectArea(CellArea{area.left, 0, area.right, grid_.RowCount() - 1});
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    selectWholeRules();
}

bool GridView::takeEditKey(QKeyEvent* event) {
    // Keys of the number pad carry a modifier of their own; without this its minus would not count
    // as a plain key.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        emit menuKeyPressed();
        return true;
    }
    if (event->key() == Qt::Key_Space && modifiers == Qt::ControlModifier) {
        selectWholeRules();
        return true;
    }
    // Shift is let through because a capital X is typed with it.
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
        return false;
    }
    const bool clearKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    const QString text = event->text();
    const bool markKey =
        text == QStringLiteral("X") || text == QStringLiteral("x") || text == QStringLiteral("-");
    // On a single cell the key is left to keyPressEvent, which sends markCleared or characterTyped
    // instead.
    if ((!clearKey && !markKey) || selectedArea().IsOneCell()) {
        return false;
    }
    // A clear key marks the range with '-'; X and x go out in the case typed.
    emit rangeMarked(clearKey ? '-' : text.at(0).toLatin1());
    return true;
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (takeEditKey(event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool commandKey =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    const bool clearKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // Must come before the printable test, which would reject the control characters these keys
    // give.
    if (clearKey && !commandKey) {
        emit markCleared();
        event->accept();
        return;
    }
    // Arrow keys and Ctrl, Alt or Meta combinations keep QTableView's handling.
    if (commandKey || !IsPrintable(text)) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Never a keyboard search: a typed character is either a mark or nothing.
    for (const char character : ToCp1252(text)) {
        emit characterTyped(character);
    }
    event->accept();
}

} // namespace verilune
