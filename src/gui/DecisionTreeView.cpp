/*
 * Lays a decision tree out on a grid of slots and levels and draws it, on the screen or as SVG.
 * The constructor collects the drawing and the texts for its boxes, and the other methods work
 * from those members. box() and edge() turn grid places into scene coordinates with the zoom
 * already applied, and both outputs use them, so they agree on the layout. Scrolling is only an
 * offset added in paintEvent; a change of zoom or viewport size has to go through
 * updateScrollBars.
 */
#include "DecisionTreeView.h"

#include <QPainter>
#include <QScrollBar>

#include "Cp1252.h"
#include "codegen/CodeGenerator.h"

namespace verilune {

namespace {

// Sizes at zoom 1. A box of 108 in a slot of 120 leaves 12 between neighbours, and a level of 70
// leaves 36 below a box for the edges.
constexpr double SlotWidth = 120;
constexpr double LevelHeight = 70;
constexpr double BoxWidth = 108;
constexpr double BoxHeight = 34;
constexpr double Margin = 20;

QColor FillOf(DrawnNode::Kind kind) {
    switch (kind) {
    case DrawnNode::Kind::Test:
        return {225, 235, 250};
    case DrawnNode::Kind::Actions:
        return {225, 245, 225};
    case DrawnNode::Kind::NotCovered:
        return {250, 220, 215};
    case DrawnNode::Kind::Cut:
        return {235, 235, 235};
    }
    return Qt::white;
}

// The ampersand has to go first: replaced later, it would also hit the entities just written, and
// "<" would end as "&amp;lt;".
QString Escaped(QString text) {
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

} // namespace

DecisionTreeView::DecisionTreeView(const CodeGeneration& generation, QWidget* parent)
    : QAbstractScrollArea(parent), drawing_(generation.Drawing()) {
    const RuleSet& rules = generation.Rules();
    for (const RuleSet::Condition& condition : rules.conditions) {
        conditions_ << FromCp1252(condition.description);
    }
    // Only the outcomes drawn: a large table has a million, the drawing a few thousand leaves.
    for (const DrawnNode& node : drawing_.nodes) {
        // Several leaves may share an outcome; its list of names is joined for the first of them
        // only.
        if (node.kind != DrawnNode::Kind::Actions || outcomes_.contains(node.outcome)) {
            continue;
        }
        QStringList names;
        for (const int action : rules.outcomes[node.outcome]) {
            names << FromCp1252(rules.actions[static_cast<std::size_t>(action)].description);
        }
        outcomes_.insert(node.outcome, names.join(QStringLiteral(", ")));
    }
    viewport()->setBackgroundRole(QPalette::Base);
    updateScrollBars();
}

// The zoom is held between 0.1 and 4, so repeated steps can neither reach zero nor grow the scene
// without end. The scroll values are not rescaled; they change only where the new range cuts them
// off.
void DecisionTreeView::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 4.0);
    updateScrollBars();
    viewport()->update();
}

// The depth counts the levels below the root, so the last row needs one more box height. A width
// of 4 and a depth of 2 give 520 by 214 at zoom 1.
QSize DecisionTreeView::sceneSize() const {
    return QSize(static_cast<int>((2 * Margin + drawing_.width * SlotWidth) * zoom_),
                 static_cast<int>((2 * Margin + drawing_.depth * LevelHeight + BoxHeight) * zoom_));
}

// The box is centred in its slot: slot 2 at depth 1 gives left 20 + 240 + 6 = 266 and top 20 + 70
// = 90 before the zoom.
QRectF DecisionTreeView::box(const DrawnNode& node) const {
    const double left = Margin + node.slot * SlotWidth + (SlotWidth - BoxWidth) / 2;
    const double top = Margin + node.depth * LevelHeight;
    return {left * zoom_, top * zoom_, BoxWidth * zoom_, BoxHeight * zoom_};
}

// Only for a node with a parent: the root's negative index would reach outside the list, so
// callers test it first.
std::pair<QPointF, QPointF> DecisionTreeView::edge(const DrawnNode& node) const {
    const QRectF parent = box(drawing_.nodes[static_cast<std::size_t>(node.parent)]);
    const QRectF child = box(node);
    return {QPointF(parent.center().x(), parent.bottom()),
            QPointF(child.center().x(), child.top())};
}

// value() gives an empty text for a condition or outcome that is not there, where indexing would
// fail.
QString DecisionTreeView::label(const DrawnNode& node) const {
    switch (node.kind) {
    case DrawnNode::Kind::Test:
        return conditions_.value(node.condition);
    case DrawnNode::Kind::Cut:
        return conditions_.value(node.condition) + QStringLiteral(" ...");
    case DrawnNode::Kind::NotCovered:
        return QStringLiteral("not covered");
    case DrawnNode::Kind::Actions:
        return outcomes_.value(node.outcome);
    }
    return {};
}

void DecisionTreeView::paintScene(QPainter& painter, const QRectF& visible) const {
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // A point size must be above zero; at zoom 0.1 the computed 0.8 is raised to 1.
    font.setPointSizeF(std::max(1.0, 8 * zoom_));
    painter.setFont(font);
    for (const DrawnNode& node : drawing_.nodes) {
        const QRectF place = box(node);
        if (node.parent >= 0) {
            const auto [from, to] = edge(node);
            // A child left of its parent gives a rectangle of negative width, hence normalized().
            // A vertical edge gives one of no width, which intersects nothing, hence the extra
            // unit on each side. The edge is tested apart from the box, because it can cross the
            // view while its child lies outside.
            if (visible.intersects(QRectF(from, to).normalized().adjusted(-1, -1, 1, 1))) {
                painter.setPen(QPen(Qt::darkGray, 1));
                painter.drawLine(from, to);
                painter.setPen(Qt::black);
                painter.drawText((from + to) / 2 + QPointF(4 * zoom_, 0),
                                 node.yesBranch ? QStringLiteral("Y") : QStringLiteral("N"));
            }
        }
        if (!visible.intersects(place)) {
            continue;
        }
        // The pen colours the caption as well as the frame, so a leaf that is not covered has red
        // text too.
        painter.setPen(QPen(node.kind == DrawnNode::Kind::NotCovered ? Qt::red : Qt::black, 1));
        painter.setBrush(FillOf(node.kind));
        painter.drawRoundedRect(place, 4 * zoom_, 4 * zoom_);
        painter.drawText(place.adjusted(3 * zoom_, 0, -3 * zoom_, 0),
                         Qt::AlignCenter | Qt::TextWordWrap, label(node));
    }
}

QString DecisionTreeView::toSvg() const {
    const QSize size = sceneSize();
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" font-family=\"sans-serif\" font-size=\"%3\">\n")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(11 * zoom_);
    for (const DrawnNode& node : drawing_.nodes) {
        const QRectF place = box(node);
        if (node.parent >= 0) {
            const auto [from, to] = edge(node);
            svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"gray\"/>"
                                  "<text x=\"%5\" y=\"%6\">%7</text>\n")
                       .arg(from.x())
                       .arg(from.y())
                       .arg(to.x())
                       .arg(to.y())
                       .arg((from.x() + to.x()) / 2 + 4 * zoom_)
                       .arg((from.y() + to.y()) / 2)
                       .arg(node.yesBranch ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        const QColor fill = FillOf(node.kind);
        // The label is filled in last, so a "%1" inside a description is not taken for a
        // placeholder by a later arg(). SVG places text by its baseline, so it is moved down a
        // little from the box's centre.
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"4\" "
                              "fill=\"%5\" stroke=\"%6\"/><text x=\"%7\" y=\"%8\" "
                              "text-anchor=\"middle\">%9</text>\n")
                   .arg(place.x())
                   .arg(place.y())
                   .arg(place.width())
                   .arg(place.height())
                   .arg(fill.name(), node.kind == DrawnNode::Kind::NotCovered
                                         ? QStringLiteral("red")
                                         : QStringLiteral("black"))
                   .arg(place.center().x())
                   .arg(place.center().y() + 4 * zoom_)
                   .arg(Escaped(label(node)));
    }
    return svg + QStringLiteral("</svg>\n");
}

// The painter is shifted back by the scroll position, so paintScene can work in scene coordinates;
// the visible part is the viewport's rectangle at that offset.
void DecisionTreeView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    paintScene(painter, QRectF(offset, viewport()->size()));
}

void DecisionTreeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The range is the part that does not fit: a scene 520 wide in a viewport of 400 scrolls from 0 to
// 120, and one that fits gets 0 to 0.
void DecisionTreeView::updateScrollBars() {
    const QSize scene = sceneSize();
    horizontalScrollBar()->setRange(0, std::max(0, scene.width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, scene.height() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

} // namespace verilune
