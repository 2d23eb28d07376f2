/*
 * Turns a decision table into printed pages whose geometry is worked out in points. The
 * constructor takes over the texts and the rule count, LayoutFor divides rules and rows by what
 * one page holds, and PaintAll walks that layout, handing each page index to PaintPage. The
 * measures are not stored but worked out again from the device for the layout and for each page,
 * so a layout must be painted on a device with the same page size and resolution it was made for.
 */
#include "TablePainter.h"

#include <algorithm>
#include <cmath>

#include <QPagedPaintDevice>
#include <QPainter>

#include "table/FormDecisionTable.h"
#include "units/Windows1252.h"
#include "units/WorkProgress.h"

namespace verilune {

namespace {

constexpr double PointsPerInch = 72;
constexpr double FontPoints = 8;
constexpr double RowHeight = 13;
constexpr double HeaderHeight = 15;
constexpr double FooterHeight = 20;
constexpr double DescriptionWidth = 170;
constexpr double MinCellWidth = 16;
constexpr double TextPadding = 3;
// A digit's advance in the font, in points: 0.64 em.
constexpr double DigitWidth = FontPoints * 0.64;

QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Utf8FromCp1252(bytes));
}

QStringList LinesOf(const TextList& list) {
    QStringList lines;
    for (const std::string& line : list.Lines()) {
        lines.append(FromCp1252(line));
    }
    return lines;
}

} // namespace

// The page's measures in points, and the device's pixels per point.
struct TablePainter::Measures {
    // Pixels per point: 1200 dpi gives 1200 / 72, about 16.67.
    double scale;
    double pageWidth;
    double pageHeight;
    double cellWidth;
    int rulesPerPage;
    int rowsPerPage;
};

// Descriptions and rule count are copied here, but cells are read from the table while painting,
// so the table must outlive this object and keep its shape until the last page is drawn.
TablePainter::TablePainter(const TfrmDecisionTable& table, std::string fileName)
    : table_(table), footerName_(FromCp1252(FooterName(fileName))),
      conditions_(LinesOf(table.mmoConditions2)), actions_(LinesOf(table.mmoActions2)),
      ruleCount_(std::max(table.sgrConditions.ColCount(), table.sgrActions.ColCount())),
      font_(QStringLiteral("DejaVu Sans")) {
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSizeF(FontPoints);
    // Unhinted glyphs scale with the resolution, so a printer, a PDF and a picture of the page
    // measure the same texts alike.
    font_.setHintingPreference(QFont::PreferNoHinting);
}

TablePainter::Measures TablePainter::MeasuresFor(const QPaintDevice& device) const {
    Measures m{};
    m.scale = device.logicalDpiY() / PointsPerInch;
    m.pageWidth = device.width() / m.scale;
    m.pageHeight = device.height() / m.scale;
    // Every column is as wide as the largest rule number needs, counted in digits rather than
    // measured, so that every device, whatever its resolution's rounding, gets the same pages.
    const auto digits = static_cast<double>(QString::number(std::max(0, ruleCount_ - 1)).size());
    // With 1024 rules the largest number is 1023: four digits take 20.48 points, the padding 6,
    // and rounding up gives 27. A single digit would need only 12, so the minimum of 16 applies.
    m.cellWidth = std::max(MinCellWidth, std::ceil(digits * DigitWidth + 2 * TextPadding));
    // The cast drops the fraction, so a column that would fit only in part goes to the next page.
    // A4 landscape with 10 mm margins leaves about 615 points here, which is 22 columns of 27.
    m.rulesPerPage = static_cast<int>((m.pageWidth - DescriptionWidth) / m.cellWidth);
    m.rowsPerPage = static_cast<int>((m.pageHeight - HeaderHeight - FooterHeight) / RowHeight);
    return m;
}

PrintLayout TablePainter::LayoutFor(const QPagedPaintDevice& device) const {
    const Measures m = MeasuresFor(device);
    return PrintLayout(ruleCount_, RowCount(), m.rulesPerPage, m.rowsPerPage);
}

QString TablePainter::Description(int row) const {
    const int conditionRows = static_cast<int>(conditions_.size());
    return row < conditionRows ? conditions_[row] : actions_[row - conditionRows];
}

QString TablePainter::Cell(int rule, int row) const {
    const int conditionRows = static_cast<int>(conditions_.size());
    const StringGrid& matrix = row < conditionRows ? table_.sgrConditions : table_.sgrActions;
    // Action rows count from zero in their own grid: with three conditions, row 5 is action row 2.
    const int matrixRow = row < conditionRows ? row : row - conditionRows;
    // A row follows its description line, as in the HTML export: past a matrix's own columns
    // it has no cells.
    if (rule >= matrix.ColCount()) {
        return {};
    }
    const char byte = matrix.CellByte(rule, matrixRow);
    // A nonzero byte is the cell's whole text; zero means the text has to come from Cell instead.
    return byte != 0 ? FromCp1252(std::string(1, byte)) : FromCp1252(matrix.Cell(rule, matrixRow));
}

void TablePainter::PaintAll(QPagedPaintDevice& device, QPainter& painter, const PrintLayout& layout,
                            WorkProgress& progress) const {
    const long long pages = layout.PageCount();
    for (long long index = 0; index < pages; ++index) {
        // Four pages report 0, 0.25, 0.5 and 0.75; the final 1 is left to the caller.
        progress.Report(static_cast<double>(index) / static_cast<double>(pages), {});
        StopIfAsked(progress);
        // The device already stands on its first page when painting begins, so a new one here
        // would leave a blank sheet in front.
        if (index > 0) {
            device.newPage();
        }
        PaintPage(painter, device, layout, index);
    }
}

void TablePainter::PaintPage(QPainter& painter, const QPaintDevice& device,
                             const PrintLayout& layout, long long index) const {
    const Measures m = MeasuresFor(device);
    const PrintedPage page = layout.Page(index);
    // Paired with the restore at the end; without it each page's scale would multiply the one
    // before.
    painter.save();
    painter.scale(m.scale, m.scale);
    // The device sizes the font for its resolution, and the painter's scale would size it again.
    QFont font = font_;
    // At 1200 dpi this asks for 0.48 points, which the painter's scale brings back to 8.
    font.setPointSizeF(FontPoints / m.scale);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0.5));

    const double tableWidth = DescriptionWidth + page.ruleCount * m.cellWidth;
    const auto ruleLeft = [&](int column) { return DescriptionWidth + column * m.cellWidth; };
    for (int column = 0; column < page.ruleCount; ++column) {
        const QRectF box(ruleLeft(column), 0, m.cellWidth, HeaderHeight);
        painter.drawText(box, Qt::AlignCenter, QString::number(page.firstRule + column));
    }
    const int conditionRows = static_cast<int>(conditions_.size());
    for (int line = 0; line < page.rowCount; ++line) {
        const int row = page.firstRow + line;
        const double top = HeaderHeight + line * RowHeight;
        const QRectF description(TextPadding, top, DescriptionWidth - 2 * TextPadding, RowHeight);
        painter.drawText(description, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(Description(row), Qt::ElideRight,
                                                          static_cast<int>(description.width())));
        for (int column = 0; column < page.ruleCount; ++column) {
            painter.drawText(QRectF(ruleLeft(column), top, m.cellWidth, RowHeight), Qt::AlignCenter,
                             Cell(page.firstRule + column, row));
        }
        // Where the actions begin, the line is drawn heavier.
        painter.setPen(QPen(Qt::black, row == conditionRows - 1 ? 1.5 : 0.5));
        // The line lies under the row, so the heavier one closes the last condition row, even
        // where that row ends a page. Without conditions no row matches and every line stays thin.
        painter.drawLine(QPointF(0, top + RowHeight), QPointF(tableWidth, top + RowHeight));
        painter.setPen(QPen(Qt::black, 0.5));
    }
    const double bottom = HeaderHeight + page.rowCount * RowHeight;
    painter.drawLine(QPointF(0, HeaderHeight), QPointF(tableWidth, HeaderHeight));
    // One line more than there are columns, so that the last one closes the right edge.
    for (int column = 0; column <= page.ruleCount; ++column) {
        painter.drawLine(QPointF(ruleLeft(column), 0), QPointF(ruleLeft(column), bottom));
    }
    painter.drawLine(QPointF(0, HeaderHeight), QPointF(0, bottom));

    // Both footer texts share this box at the foot of the page, whose height was taken off before
    // the rows were counted.
    const QRectF footer(0, m.pageHeight - FooterHeight, m.pageWidth, FooterHeight);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, footerName_);
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                     QString::fromStdString(PageNumberText(index, layout.PageCount())));
    painter.restore();
}

} // namespace verilune
