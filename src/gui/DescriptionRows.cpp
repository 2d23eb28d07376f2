/*
 * Draws a list of text lines beside a matrix, with line r level with row r. Text goes from the
 * list through refreshFromList into lines_; fitRows then writes the wanted heights into the
 * matrix's vertical header, and lineRect reads positions back from that header for painting and
 * hit testing. The header is thus the one record of the layout, shared with the matrix. A refresh
 * is skipped while fitted_ holds and the text is unchanged, so the matrix must be refreshed first:
 * its model reset clears fitted_.
 */
#include "DescriptionRows.h"

#include <algorithm>
#include <climits>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "Cp1252.h"
#include "GridView.h"

namespace verilune {

namespace {

// Pixels kept free on the left and right of the text; paintEvent adds them back so that a
// highlight spans the box.
constexpr int TextIndent = 3;

} // namespace

DescriptionRows::DescriptionRows(const TextList& list, GridView& matrix, QWidget* parent)
    : QAbstractScrollArea(parent), list_(list), matrix_(matrix) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    // The matrix's font, so that a line fits the row it faces.
    setFont(matrix.font());
    // A repaint is enough on scrolling, since lineRect asks the header for positions afresh.
    connect(matrix.verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            qOverload<>(&QWidget::update));
    connect(matrix.verticalHeader(), &QHeaderView::sectionResized, viewport(),
            qOverload<>(&QWidget::update));
    // A reset of the matrix's model gives every row the default height again.
    connect(matrix.model(), &QAbstractItemModel::modelReset, this, [this] { fitted_ = false; });
    // The selected line follows the matrix's current row.
    connect(matrix.selectionModel(), &QItemSelectionModel::currentChanged, viewport(),
            qOverload<>(&QWidget::update));
    // fitted_ is still false here, so this first call cannot return early.
    refreshFromList();
}

void DescriptionRows::refreshFromList() {
    // Runs after every command, scrolling included; most leave the descriptions alone.
    if (fitted_ && list_.Text() == shownText_) {
        return;
    }
    // The raw text is kept for the next comparison, so an unchanged list costs no conversion.
    shownText_ = list_.Text();
    QStringList lines;
    for (const std::string& line : list_.Lines()) {
        lines.append(FromCp1252(line));
    }
    lines_ = std::move(lines);
    fitRows();
    viewport()->update();
}

// Call it after the matrix's setZoom, which gives the rows one uniform height. The text is
// unchanged, but wrapping depends on the font and must be measured again.
void DescriptionRows::followZoom() {
    setFont(matrix_.font());
    fitRows();
    viewport()->update();
}

void DescriptionRows::markLine(int index) {
    markedLine_ = index;
    viewport()->update();
}

int DescriptionRows::textWidth() const {
    // Never below 1: a box 6 pixels wide would otherwise leave a wrap width of 0.
    return std::max(1, viewport()->width() - 2 * TextIndent);
}

int DescriptionRows::rowHeightFor(const QString& line) const {
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(line) <= textWidth()) {
        // A line that fits takes a plain row, even if the font's line spacing is larger.
        return matrix_.zoomedRowHeight();
    }
    // The huge height leaves the wrapping limited by width alone.
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, textWidth(), INT_MAX / 4), Qt::TextWordWrap, line);
    // Rounds up to whole lines: a wrapped height of 23 with a line spacing of 11 gives (23 + 10) /
    // 11 = 3, so with rows of 13 the result is 39.
    const int displayLines = std::max(1, (wrapped.height() + metrics.lineSpacing() - 1) /
                                             std::max(1, metrics.lineSpacing()));
    return displayLines * std::max(matrix_.zoomedRowHeight(), metrics.lineSpacing());
}

void DescriptionRows::fitRows() {
    fitted_ = true;
    QHeaderView& rows = *matrix_.verticalHeader();
    // Rows past the last line get the plain height; lines past the last row have no section to
    // resize.
    const int count = std::min(rows.count(), static_cast<int>(lines_.size()));
    for (int row = 0; row < rows.count(); ++row) {
        const int height = row < count ? rowHeightFor(lines_.at(row)) : matrix_.zoomedRowHeight();
        if (rows.sectionSize(row) != height) {
            rows.resizeSection(row, height);
        }
    }
}

QRect DescriptionRows::lineRect(int index) const {
    const QHeaderView& rows = *matrix_.verticalHeader();
    int top = 0;
    int height = matrix_.zoomedRowHeight();
    if (index < rows.count()) {
        top = rows.sectionViewportPosition(index);
        height = rows.sectionSize(index);
    } else {
        // Lines without a row continue below the last one.
        const int last = rows.count() - 1;
        top = rows.sectionViewportPosition(last) + rows.sectionSize(last) +
              (index - rows.count()) * matrix_.zoomedRowHeight();
    }
    // The matrix's viewport and this one need not start at the same height.
    const int offset = viewport()->mapFromGlobal(matrix_.viewport()->mapToGlobal(QPoint(0, 0))).y();
    return {TextIndent, top + offset, textWidth(), height};
}

int DescriptionRows::lineAt(const QPoint& point) const {
    for (int index = 0; index < lines_.size(); ++index) {
        const QRect place = lineRect(index);
        // Only the height counts, so a click in the margin hits too. QRect::bottom() is top +
        // height - 1: a line at 13 with height 13 ends at 25, and 26 belongs to the next.
        if (point.y() >= place.top() && point.y() <= place.bottom()) {
            return index;
        }
    }
    return -1;
}

int DescriptionRows::selectedLine() const {
    // Without a current cell the first line counts as selected.
    return matrix_.currentIndex().isValid() ? matrix_.currentIndex().row() : 0;
}

void DescriptionRows::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setClipRect(viewport()->rect());
    painter.setPen(palette().color(QPalette::Text));
    const int bottom = viewport()->height();
    const int selected = selectedLine();
    for (int index = 0; index < lines_.size(); ++index) {
        const QRect place = lineRect(index);
        if (place.bottom() < 0) {
            continue;
        }
        // Lines are placed from top to bottom, so nothing after this one can be visible.
        if (place.top() > bottom) {
            break;
        }
        // The found mark wins when the same line is also selected.
        if (index == markedLine_) {
            painter.fillRect(place.adjusted(-TextIndent, 0, TextIndent, 0),
                             palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else if (index == selected) {
            // The line the structure edits work on, lighter than a found one.
            QColor shade = palette().color(QPalette::Highlight);
            shade.setAlpha(48);
            painter.fillRect(place.adjusted(-TextIndent, 0, TextIndent, 0), shade);
        }
        painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         lines_.at(index));
        // Undoes the highlighted text colour before the next line is drawn.
        painter.setPen(palette().color(QPalette::Text));
    }
}

void DescriptionRows::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

void DescriptionRows::mousePressEvent(QMouseEvent* event) {
    const int line = lineAt(event->position().toPoint());
    if (line >= 0) {
        emit lineClicked(line);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void DescriptionRows::wheelEvent(QWheelEvent* event) {
    // The scroll bar's valueChanged then repaints this box, so both sides move together.
    QApplication::sendEvent(matrix_.verticalScrollBar(), event);
}

void DescriptionRows::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes where lines wrap, and with it the heights of the matrix's rows.
    fitRows();
}

} // namespace verilune
