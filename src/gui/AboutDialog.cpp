/*
 * Builds the About box at fixed pixel positions from the texts of a TAboutBox, and centres it on a
 * screen whenever it is shown. The constructor creates the widgets, which their Qt parents own and
 * delete. The picture is drawn there and again on showing, through the one member that is kept.
 */
#include "AboutDialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "Cp1252.h"
#include "ProgramIcon.h"
#include "app/FormAbout.h"

namespace verilune {

namespace {

// An empty size in place means that the label takes the size of its text at that position;
// otherwise it fills the given rectangle.
QLabel* MakeLabel(const std::string& caption, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(FromCp1252(caption), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (place.size().isEmpty()) {
        label->move(place.topLeft());
        label->adjustSize();
    } else {
        label->setGeometry(place);
    }
    return label;
}

} // namespace

AboutDialog::AboutDialog(const TAboutBox& form, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(TAboutBox::Caption));
    setWindowIcon(ProgramIcon());
    setFixedSize(371, 448);

    auto* pnlMain = new QFrame(this);
    pnlMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlMain->setLineWidth(2);
    pnlMain->setGeometry(8, 8, 357, 394);

    programIcon_ = new QLabel(pnlMain);
    programIcon_->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon_->setGeometry(8, 8, 73, 65);
    programIcon_->setScaledContents(true);
    // Needs programIcon_ with its geometry set, because the picture is made for the label's size.
    drawPicture();

    MakeLabel(form.ProductName, QRect(88, 16, 0, 0), pnlMain);
    MakeLabel(form.Version, QRect(88, 40, 0, 0), pnlMain);
    MakeLabel(form.Copyright, QRect(8, 80, 0, 0), pnlMain);
    // Has a fixed size, unlike the labels above, so that the wrapped text has a width to break at.
    QLabel* Comments = MakeLabel(form.Comments, QRect(8, 104, 337, 281), pnlMain);
    Comments->setWordWrap(true);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(111, 413, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Escape has nothing to press.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event without passing it on keeps QDialog from rejecting the dialog. Other
        // keys go to QDialog, where Enter presses the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutDialog::showEvent(QShowEvent* event) {
    // Without a parent the primary screen is used; with no screen at all the box stays where it
    // is.
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The box may now be on a screen with another pixel ratio than when the constructor drew the
    // picture.
    drawPicture();
    QDialog::showEvent(event);
}

void AboutDialog::drawPicture() {
    programIcon_->setPixmap(
        ProgramPicture(programIcon_->size(), programIcon_->devicePixelRatioF()));
}

} // namespace verilune
