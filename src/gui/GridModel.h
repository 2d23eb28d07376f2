#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QBrush>

#include "units/StringGrid.h"

namespace verilune {

// Shows a StringGrid to a view without copying it. The grid changes behind the model's back
// (the forms know nothing of Qt), so the model reports the size it last announced and
// refresh() tells the views what changed after a command.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridModel(const StringGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The rules a check reported are drawn on a tint of the selection colour, distinct from the
    // selection itself; the test is asked for every cell painted, so it must be quick.
    void setReportedRules(std::function<bool(int rule)> isReported);

    // Brings the views up to the grid: one reset when the size changed (cheaper than removing a
    // million columns one by one), otherwise a repaint of the cells.
    void refresh();
    void reset();

private:
    const StringGrid& grid_;
    std::function<bool(int rule)> isReported_;
    QBrush reportedBrush_;
    int colCount_;
    int rowCount_;
};

} // namespace verilune
