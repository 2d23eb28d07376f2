/*
 * Answers a view's questions straight from a StringGrid, with columns as rules. The size is the
 * exception: rowCount_ and colCount_ hold what the views were last told, and only reset changes
 * them after construction, inside the signals Qt requires. refresh therefore has to follow a
 * change to the grid before the views can rely on it.
 */
#include "GridModel.h"

#include <QGuiApplication>
#include <QPalette>

#include "Cp1252.h"
#include "table/ReportedRules.h"

namespace verilune {

GridModel::GridModel(const StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), colCount_(grid.ColCount()),
      rowCount_(grid.RowCount()) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children in a table, so a valid parent must report none.
    return parent.isValid() ? 0 : rowCount_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_;
}

void GridModel::setReportedRules(std::function<bool(int rule)> isReported) {
    isReported_ = std::move(isReported);
    QColor tint = QGuiApplication::palette().color(QPalette::Highlight);
    // 80 of 255 is a little under a third opaque, so the cell's background shows through.
    tint.setAlpha(80);
    reportedBrush_ = QBrush(tint);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::ToolTipRole) {
        return QString::fromStdString(RuleCaption(index.column()));
    }
    if (role == Qt::BackgroundRole && isReported_ && isReported_(index.column())) {
        return reportedBrush_;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // A cell held as a single byte is answered without fetching its string; 0 sends the request on
    // to the full text.
    const char byte = grid_.CellByte(index.column(), index.row());
    if (byte != 0) {
        return QString(FromCp1252(byte));
    }
    return FromCp1252(grid_.Cell(index.column(), index.row()));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void GridModel::refresh() {
    if (colCount_ != grid_.ColCount() || rowCount_ != grid_.RowCount()) {
        reset();
        return;
    }
    emit dataChanged(index(0, 0), index(rowCount_ - 1, colCount_ - 1), {Qt::DisplayRole});
}

void GridModel::reset() {
    beginResetModel();
    // The new size may only be taken over between the two calls, while the views know the old one
    // is void.
    colCount_ = grid_.ColCount();
    rowCount_ = grid_.RowCount();
    endResetModel();
}

} // namespace verilune
