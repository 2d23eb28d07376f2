/*
 * Shows a decision tree in a dialog with zoom buttons and saves it as SVG or PNG. An export asks
 * for a file name, then runs inside the dispatcher, where the view renders the whole scene into
 * memory before a file is opened. Both formats take the view's current zoom, so zooming also sets
 * the size of the exported picture.
 */
#include "DecisionTreeWindow.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "DecisionTreeView.h"
#include "FileNames.h"
#include "codegen/CodeGenerator.h"
#include "units/AtomicFile.h"

namespace verilune {

namespace {

// A picture larger than this on a side is drawn smaller: a PNG of a tree of thousands of
// leaves at full size would take gigabytes.
constexpr int LargestPicture = 16000;

// Commit comes last, so it is not reached when the write raises an error.
void WriteWhole(const QString& fileName, const QByteArray& bytes) {
    AtomicFile file(ToFileName(fileName));
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.Commit();
}

} // namespace

QString HiddenNodesNote(unsigned long long treeNodes, int levels, unsigned long long hidden) {
    if (hidden == 0) {
        return {};
    }
    return QStringLiteral("The tree has %1 nodes; the first %2 levels are shown, %3 nodes are "
                          "hidden.")
        .arg(treeNodes)
        .arg(levels)
        .arg(hidden);
}

DecisionTreeWindow::DecisionTreeWindow(std::unique_ptr<const CodeGeneration> generation,
                                       Dispatcher dispatch, QWidget* parent)
    : QDialog(parent), generation_(std::move(generation)), dispatch_(std::move(dispatch)) {
    setWindowTitle(QStringLiteral("Decision tree"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere has
    // to notice the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    // Taken from the member: the parameter of nearly the same name is empty after the move.
    view = new DecisionTreeView(*generation_, this);
    const TreeDrawing& drawing = view->drawing();
    // The drawing's depth starts at 0 for the root, so a depth of 11 means 12 levels shown.
    note = new QLabel(HiddenNodesNote(drawing.treeNodes, drawing.depth + 1, drawing.hiddenNodes),
                      this);
    note->setVisible(drawing.hiddenNodes > 0);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& caption) {
        auto* pushButton = new QPushButton(caption, this);
        // Buttons in a dialog are auto-default, and Enter would otherwise press one of them.
        pushButton->setAutoDefault(false);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    connect(button(QStringLiteral("Zoom in")), &QPushButton::clicked, this,
            [this] { view->setZoom(view->zoom() * 1.25); });
    connect(button(QStringLiteral("Zoom out")), &QPushButton::clicked, this,
            [this] { view->setZoom(view->zoom() / 1.25); });
    connect(button(QStringLiteral("Export to SVG...")), &QPushButton::clicked, this,
            [this] { askAndExport(QStringLiteral("SVG picture (*.svg)"), true); });
    connect(button(QStringLiteral("Export to PNG...")), &QPushButton::clicked, this,
            [this] { askAndExport(QStringLiteral("PNG picture (*.png)"), false); });
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(note);
    layout->addWidget(view, 1);
    resize(800, 500);
}

// Defined here because the header only declares CodeGeneration, and the unique_ptr needs the whole
// type to delete it.
DecisionTreeWindow::~DecisionTreeWindow() = default;

void DecisionTreeWindow::askAndExport(const QString& filter, bool svg) {
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), QString(), filter);
    if (chosen.isEmpty()) {
        return;
    }
    // The name is captured by reference, so the dispatcher must run the handler before it returns.
    dispatch_([this, &chosen, svg] { svg ? exportSvg(chosen) : exportPng(chosen); });
}

void DecisionTreeWindow::exportSvg(const QString& fileName) const {
    WriteWhole(fileName, view->toSvg().toUtf8());
}

void DecisionTreeWindow::exportPng(const QString& fileName) const {
    const QSize scene = view->sceneSize();
    // The longer side decides: 32000 by 8000 gives 0.5 and a picture of 16000 by 4000. A smaller
    // scene keeps its size, as the factor never exceeds 1.
    const double shrink = std::min(1.0, static_cast<double>(LargestPicture) /
                                            std::max(scene.width(), scene.height()));
    // A very long, thin scene could round to a side of 0, which makes a null image; each side is
    // kept at 1 or more.
    QImage picture((QSizeF(scene) * shrink).toSize().expandedTo(QSize(1, 1)),
                   QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and paintScene draws no background.
    picture.fill(Qt::white);
    {
        // The painter's scope ends before the picture is saved, so painting is finished by then.
        // The whole scene is passed as visible, so nothing is skipped.
        QPainter painter(&picture);
        painter.scale(shrink, shrink);
        view->paintScene(painter, QRectF(QPointF(0, 0), QSizeF(scene)));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    WriteWhole(fileName, png);
}

} // namespace verilune
