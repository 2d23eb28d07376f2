#pragma once

#include <functional>

#include <QTableView>

#include "table/editing/CellArea.h"
#include "units/StringGrid.h"

namespace verilune {

class GridModel;

// A matrix of the table page: uniform 64 x 13 cells, no headings, grid lines, cells and ranges
// selectable, never an editor. The view mirrors its current cell into the StringGrid as the user
// moves it and reports its first visible column (leftColChanged) for a command to take in, and
// refreshFromGrid() brings it back in line after a command.
class GridView : public QTableView {
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 64;
    static constexpr int RowHeight = 13;

    GridView(StringGrid& grid, QWidget* parent = nullptr);

    void refreshFromGrid();

    // Zoom: the cells and their font at this share of their design size, 1 for 64 x 13.
    void setZoom(double factor);
    int zoomedColumnWidth() const { return columnWidth_; }
    int zoomedRowHeight() const { return rowHeight_; }
    // Selects the rules first to last across every row and scrolls the first into view, as
    // its current column.
    void selectRules(int first, int last);
    // See GridModel::setReportedRules.
    void setReportedRules(std::function<bool(int rule)> isReported);

    // The selected cells (one range, or the current cell), and a range made the selection.
    CellArea selectedArea() const;
    void selectArea(const CellArea& area);
    // The rules the selection touches, selected whole: every row of their columns.
    void selectWholeRules();

signals:
    // A printable character typed while the view has the focus, in the forms' code page.
    void characterTyped(char character);
    // The first visible column is leftCol now, not the grid's LeftCol. The view writes nothing
    // of the grid for it: a resize moves the column while a command's work may read the grid.
    void leftColChanged(int leftCol);
    // The rule of the current cell, whenever it or the focus comes to this view.
    void currentRuleShown(int rule);
    // Delete or Backspace: the current mark goes back to "-".
    void markCleared();
    // A mark (X, x, -; "-" for Delete and Backspace) typed over a selection of several cells.
    void rangeMarked(char mark);
    // The keyboard asked for the pop-up menu (the Menu key, Shift+F10).
    void menuKeyPressed();
    // The view took the focus.
    void focusEntered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    // A double click selects the rules under the selection whole.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A cell's tool tip names its rule above the matrix's hint.
    bool viewportEvent(QEvent* event) override;
    // Typed characters are marks, never a search for a cell.
    void keyboardSearch(const QString&) override {}

private:
    void reportLeftCol(int value);
    // Keys of the project's edits: fill, whole rules, the pop-up menu. True when taken.
    bool takeEditKey(QKeyEvent* event);

    StringGrid& grid_;
    GridModel* model_;
    int columnWidth_ = ColumnWidth;
    int rowHeight_ = RowHeight;
};

} // namespace verilune
