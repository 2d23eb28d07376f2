#pragma once

#include <vector>

#include <QAbstractScrollArea>
#include <QString>

namespace verilune {

// A read-only text shown whole: wrapped after a comma or a blank where it can be, anywhere
// where a piece is wider than the view, and scrolled line by line when it is taller. The text
// itself never changes; only the display breaks it. A completeness finding at a million rules is
// one line of several megabytes, which a label or a text document lays out for minutes, so the
// breaks come from cached character widths and only the lines in view are drawn.
class WrappedTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit WrappedTextView(QString text, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // The display lines at the view's present width, each a piece of the text.
    int lineCount() const { return static_cast<int>(lineStarts_.size()); }
    QString line(int index) const;
    // The size that shows the text within maxWidth, as few lines as that allows, and no taller
    // than maxHeight (the view then scrolls).
    QSize fittingSize(int maxWidth, int maxHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void wrap(int width);
    void updateScrollRange();
    int lineHeight() const;

    QString text_;
    std::vector<int> lineStarts_;
    int wrappedWidth_ = -1;
};

} // namespace verilune
