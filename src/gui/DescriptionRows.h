#pragma once

#include <string>

#include <QAbstractScrollArea>
#include <QStringList>

#include "units/TextList.h"

namespace verilune {

class GridView;

// A read-only description list beside its matrix: line r stands level with row r, at whatever
// scale, font or scroll position, because it is placed where the matrix's own header puts the
// row. A line too long for the box wraps, and its row grows to the lines it takes, so the whole
// description stays readable and still faces its row. The box has no scroll bars of its own: it
// scrolls with the matrix, and the wheel over it scrolls the matrix.
class DescriptionRows : public QAbstractScrollArea {
    Q_OBJECT

public:
    DescriptionRows(const TextList& list, GridView& matrix, QWidget* parent = nullptr);

    // Shows what a command put into the list and fits the matrix's rows to it; call it after
    // the matrix has been brought up to its grid, whose reset forgets the rows' heights.
    void refreshFromList();
    // Takes the matrix's zoomed font and rows.
    void followZoom();
    // Marks a line as the one Find found; -1 marks none.
    void markLine(int index);
    int markedLine() const { return markedLine_; }
    // The lines as shown, joined by line feeds.
    QString toPlainText() const { return lines_.join(u'\n'); }
    // Where line `index` stands, in the viewport's coordinates.
    QRect lineRect(int index) const;
    // The line at a point of the viewport, or -1.
    int lineAt(const QPoint& point) const;
    // The selected line, which the structure edits work on: the matrix's current row.
    int selectedLine() const;

signals:
    void doubleClicked();
    // A click on a line: it is to become the selected one.
    void lineClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitRows();
    int rowHeightFor(const QString& line) const;
    int textWidth() const;

    const TextList& list_;
    GridView& matrix_;
    QStringList lines_;
    std::string shownText_;
    bool fitted_ = false;
    int markedLine_ = -1;
};

} // namespace verilune
