/*
 * Builds a dialog whose content lies on one panel that can be lent to another parent and fetched
 * back, with helpers for laying out panes. Both modal entry points fetch the panel first and then
 * run the dialog's event loop. During an edit, closeEvent consults mayClose_ and Escape sets
 * cancelled_, which editModally turns into its result once the loop ends.
 */
#include "PageWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "ProgramIcon.h"

namespace verilune {

namespace {

// The pages' design size, as a client area.
constexpr QSize DesignClientSize(688, 446);

// The layout installs itself on the widget, and a widget holds one layout at most, so call this
// once for each widget.
QVBoxLayout* BareLayout(QWidget& widget) {
    auto* layout = new QVBoxLayout(&widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

PageWindow::PageWindow(const char* caption, QWidget* parent)
    : QDialog(parent), pnlMain_(new QWidget(this)), layout_(BareLayout(*this)) {
    setWindowTitle(QString::fromLatin1(caption));
    setWindowIcon(ProgramIcon());
    pnlMain_->setObjectName(QStringLiteral("pnlMain"));
    layout_->addWidget(pnlMain_);
    resize(DesignClientSize);
}

void PageWindow::takeBackPanel() {
    // Adding the panel to the layout makes it a child of this window again. A change of parent can
    // leave a widget hidden, hence the explicit show.
    if (pnlMain_->parentWidget() != this) {
        layout_->addWidget(pnlMain_);
        pnlMain_->show();
    }
}

void PageWindow::showModally() {
    takeBackPanel();
    exec();
}

bool PageWindow::editModally(const std::function<bool()>& mayClose) {
    takeBackPanel();
    mayClose_ = mayClose;
    // The window is reused, so an Escape from an earlier edit must not count against this one.
    cancelled_ = false;
    exec();
    mayClose_ = nullptr;
    return !cancelled_;
}

void PageWindow::keyPressEvent(QKeyEvent* event) {
    // Escape rejects the dialog, as a close does; only Escape cancels the edit.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Set before reject(), so that a close event raised by it is not held up by mayClose_.
        cancelled_ = true;
        reject();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PageWindow::closeEvent(QCloseEvent* event) {
    // Outside an edit mayClose_ is empty and the close goes through. Ignoring the event keeps the
    // dialog open and the edit running.
    if (mayClose_ && !cancelled_ && !mayClose_()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void PageWindow::fillPanel(QWidget& content) {
    BareLayout(*pnlMain_)->addWidget(&content);
}

QSplitter* MakeSplitter(Qt::Orientation orientation, QWidget& first, int firstSize, QWidget& second,
                        int secondSize) {
    constexpr int HandleWidth = 3;
    constexpr int SmallestPane = 30;
    auto* splitter = new QSplitter(orientation);
    splitter->setHandleWidth(HandleWidth);
    splitter->setChildrenCollapsible(false);
    for (QWidget* pane : {&first, &second}) {
        // An explicit minimum lets the splitter squeeze a pane past its controls' margins.
        if (orientation == Qt::Horizontal) {
            pane->setMinimumWidth(SmallestPane);
        } else {
            pane->setMinimumHeight(SmallestPane);
        }
        splitter->addWidget(pane);
    }
    splitter->setStretchFactor(1, 1);
    // When the two sizes do not add up to the splitter's real extent, they act as proportions.
    splitter->setSizes({firstSize, secondSize});
    return splitter;
}

void AnchorInPane(QWidget& pane, QWidget& control, const QRect& place, const QSize& paneSize) {
    QVBoxLayout* layout = BareLayout(pane);
    // The right and bottom margins are what the design leaves over: in a pane 200 wide, a control
    // at 8 that is 180 wide gets a right margin of 200 - 8 - 180 = 12.
    layout->setContentsMargins(place.left(), place.top(),
                               paneSize.width() - place.left() - place.width(),
                               paneSize.height() - place.top() - place.height());
    layout->addWidget(&control);
}

void NameControl(QWidget& control, const ControlNames& names) {
    control.setObjectName(QString::fromLatin1(names.objectName));
    control.setAccessibleName(QString::fromLatin1(names.accessibleName));
    control.setAccessibleDescription(QString::fromLatin1(names.accessibleDescription));
}

} // namespace verilune
