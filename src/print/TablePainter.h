#pragma once

#include <string>

#include <QFont>
#include <QStringList>

#include "table/PrintLayout.h"

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace verilune {

class TfrmDecisionTable;
class WorkProgress;

// Draws the table as the HTML export lays it out, page by page: the descriptions on the left,
// repeated on every page, one column per rule headed by its number, the marks in the cells, and
// a footer with the file's name and "page i of n". Every measure is in points, so a printer and
// a PDF of the same page size get the same pages.
class TablePainter {
public:
    TablePainter(const TfrmDecisionTable& table, std::string fileName);

    // How the rules and rows fall onto pages of the device's printable size.
    PrintLayout LayoutFor(const QPagedPaintDevice& device) const;
    // Draws every page of the layout, starting a new page of the device between them; the
    // painter is active on the device. Before each page the fraction drawn is reported and a
    // stop looked at: a stop raises WorkStopped, the pages drawn so far left to the caller to
    // drop. Neither the painter nor the table changes: any thread may draw onto a device of its
    // own (it holds no pixmap).
    void PaintAll(QPagedPaintDevice& device, QPainter& painter, const PrintLayout& layout,
                  WorkProgress& progress) const;
    void PaintPage(QPainter& painter, const QPaintDevice& device, const PrintLayout& layout,
                   long long index) const;

private:
    struct Measures;
    Measures MeasuresFor(const QPaintDevice& device) const;
    int RowCount() const { return static_cast<int>(conditions_.size() + actions_.size()); }
    // Row r's description and its matrix cell of a rule: the condition rows first.
    QString Description(int row) const;
    QString Cell(int rule, int row) const;

    const TfrmDecisionTable& table_;
    QString footerName_;
    QStringList conditions_;
    QStringList actions_;
    int ruleCount_;
    QFont font_;
};

} // namespace verilune
