#include "WrappedTextView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QPainter>
#include <QScrollBar>

namespace verilune {

namespace {

constexpr int TextMargin = 2;

// Character widths without kerning: a text of millions of characters is measured by adding
// cached widths, a few pixels of slack standing in for what kerning would change.
class CharWidths {
public:
    explicit CharWidths(const QFontMetricsF& metrics) : metrics_(metrics) {
        for (std::size_t code = 0; code < latin_.size(); ++code) {
            latin_[code] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
        }
    }
    qreal operator()(QChar c) const {
        return c.unicode() < latin_.size() ? latin_[c.unicode()] : metrics_.horizontalAdvance(c);
    }

private:
    const QFontMetricsF& metrics_;
    std::array<qreal, 256> latin_{};
};

bool BreaksAfter(QChar c) {
    return c == u',' || c == u' ';
}

// Where each display line starts: greedy, a line ending after its last comma or blank that fits,
// or anywhere when none does; a line feed always ends a line.
std::vector<int> LineStarts(const QString& text, const CharWidths& widths, qreal width) {
    std::vector<int> starts{0};
    int lineStart = 0;
    int lastBreak = -1;
    qreal x = 0;
    qreal xAtBreak = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            lineStart = i + 1;
            starts.push_back(lineStart);
            lastBreak = -1;
            x = 0;
            continue;
        }
        const qreal advance = widths(c);
        if (x + advance > width && i > lineStart && !c.isLowSurrogate()) {
            if (lastBreak > lineStart) {
                lineStart = lastBreak;
                x -= xAtBreak;
            } else {
                lineStart = i;
                x = 0;
            }
            starts.push_back(lineStart);
            lastBreak = -1;
        }
        x += advance;
        if (BreaksAfter(c)) {
            lastBreak = i + 1;
            xAtBreak = x;
        }
    }
    return starts;
}

// The width of the widest line between line feeds.
qreal NaturalWidth(const QString& text, const CharWidths& widths) {
    qreal widest = 0;
    qreal x = 0;
    for (const QChar c : text) {
        x = c == u'\n' ? 0 : x + widths(c);
        widest = std::max(widest, x);
    }
    return widest;
}

} // namespace

WrappedTextView::WrappedTextView(QString text, QWidget* parent)
    : QAbstractScrollArea(parent), text_(std::move(text)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Window);
    // What a label would tell a screen reader.
    setAccessibleDescription(text_);
}

int WrappedTextView::lineHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

void WrappedTextView::wrap(int width) {
    if (width == wrappedWidth_) {
        return;
    }
    wrappedWidth_ = width;
    const QFontMetricsF metrics(font());
    lineStarts_ = LineStarts(text_, CharWidths(metrics), std::max(1, width - 2 * TextMargin));
    updateScrollRange();
}

QString WrappedTextView::line(int index) const {
    const int start = lineStarts_.at(static_cast<std::size_t>(index));
    const bool last = index + 1 == lineCount();
    int end =
        last ? static_cast<int>(text_.size()) : lineStarts_.at(static_cast<std::size_t>(index) + 1);
    if (!last && end > start && text_.at(end - 1) == u'\n') {
        --end;
    }
    return text_.mid(start, end - start);
}

QSize WrappedTextView::fittingSize(int maxWidth, int maxHeight) {
    const QFontMetricsF metrics(font());
    const CharWidths widths(metrics);
    // The slack keeps a line that fits by the cached widths from being cut by kerning.
    const int natural =
        static_cast<int>(std::ceil(NaturalWidth(text_, widths))) + 2 * TextMargin + 4;
    int width = std::min(natural, maxWidth);
    wrap(width);
    const int height = lineCount() * lineHeight() + 2 * TextMargin;
    if (height <= maxHeight) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return {width, height};
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Taller than allowed: the scroll bar takes its width from the text.
    const int barWidth = verticalScrollBar()->sizeHint().width();
    wrap(width - barWidth);
    return {width, maxHeight};
}

void WrappedTextView::updateScrollRange() {
    const int visible = std::max(1, (viewport()->height() - 2 * TextMargin) / lineHeight());
    QScrollBar& bar = *verticalScrollBar();
    bar.setRange(0, std::max(0, lineCount() - visible));
    bar.setPageStep(visible);
    bar.setSingleStep(1);
}

void WrappedTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    wrap(viewport()->width());
    updateScrollRange();
}

void WrappedTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = lineHeight();
    const int ascent = fontMetrics().ascent();
    const int first = verticalScrollBar()->value();
    const int shown = viewport()->height() / height + 2;
    for (int index = first; index < std::min(lineCount(), first + shown); ++index) {
        const int top = TextMargin + (index - first) * height;
        painter.drawText(TextMargin, top + ascent, line(index));
    }
}

} // namespace verilune
