#pragma once

#include <QTableView>

#include "units/StringGrid.h"

namespace verilune {

class GridModel;

// A matrix of the table page: uniform 64 x 13 cells, no headings, grid lines, cells and ranges
// selectable, never an editor. The view mirrors its current cell and its first visible column
// into the StringGrid as the user moves them, and refreshFromGrid() brings it back in line
// after a command.
class GridView : public QTableView {
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 64;
    static constexpr int RowHeight = 13;

    GridView(StringGrid& grid, QWidget* parent = nullptr);

    void refreshFromGrid();

signals:
    // A printable character typed while the view has the focus, in the forms' code page.
    void characterTyped(char character);
    // The first visible column changed; the grid's LeftCol already holds it.
    void leftColChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Typed characters are marks, never a search for a cell.
    void keyboardSearch(const QString&) override {}

private:
    void mirrorLeftCol(int value);

    StringGrid& grid_;
    GridModel* model_;
};

} // namespace verilune
