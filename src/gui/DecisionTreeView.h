#pragma once

#include <cstdint>
#include <utility>

#include <QAbstractScrollArea>
#include <QHash>
#include <QStringList>

#include "codegen/TreeDrawing.h"

class QPainter;

namespace verilune {

class CodeGeneration;

// The decision tree the code export writes, drawn: conditions in boxes, Y and N on the edges,
// the action lists at the leaves and the leaves no rule covers marked. Only what is in view is
// painted, so a tree of thousands of nodes scrolls as easily as a small one.
class DecisionTreeView : public QAbstractScrollArea {
    Q_OBJECT

public:
    DecisionTreeView(const CodeGeneration& generation, QWidget* parent = nullptr);

    const TreeDrawing& drawing() const { return drawing_; }
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The whole drawing's size at the zoom.
    QSize sceneSize() const;
    // Paints the part of the drawing within visible, in scene coordinates.
    void paintScene(QPainter& painter, const QRectF& visible) const;
    // The drawing as SVG, every node a rect and its text, every edge a line.
    QString toSvg() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF box(const DrawnNode& node) const;
    // The line from a node's parent to it.
    std::pair<QPointF, QPointF> edge(const DrawnNode& node) const;
    QString label(const DrawnNode& node) const;
    void updateScrollBars();

    TreeDrawing drawing_;
    QStringList conditions_;
    // The action lists of the leaves drawn, by outcome.
    QHash<std::uint32_t, QString> outcomes_;
    double zoom_ = 1;
};

} // namespace verilune
