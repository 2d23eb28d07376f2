/*
 * Builds a message box whose size is settled once, in the constructor, from the text, the font and
 * the screen. The text view measures the text within the width and height limits, and the dialog
 * fixes it at the result beside the icon and above the OK button. After that only the copy key
 * needs handling.
 */
#include "MessageDialog.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "WrappedTextView.h"

namespace verilune {

namespace {

// About seventy characters a line read well; a small screen gets less.
constexpr int ReadableLineCharacters = 70;
// Keeps a tiny font from making a narrow column: at 3 pixels a character, 70 characters give 210,
// so 240 is taken.
constexpr int MinimumTextWidth = 240;

// The default also covers NoIcon, but the constructor makes no label for that one.
QStyle::StandardPixmap PixmapOf(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Information:
        return QStyle::SP_MessageBoxInformation;
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxQuestion;
    }
}

QLabel* MakeIconLabel(QMessageBox::Icon icon, QWidget& parent) {
    auto* label = new QLabel(&parent);
    const int size = parent.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &parent);
    label->setPixmap(parent.style()->standardIcon(PixmapOf(icon), nullptr, &parent).pixmap(size));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

// Without a parent the primary screen counts; without any screen a fixed size keeps the limits
// above zero.
QRect AvailableGeometry(const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// The text is moved into the view, so from here on it can be read only through text().
MessageDialog::MessageDialog(QMessageBox::Icon icon, const QString& title, QString text,
                             QWidget* parent)
    : QDialog(parent), icon_(icon), textView_(new WrappedTextView(std::move(text), this)) {
    setWindowTitle(title);
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    if (icon != QMessageBox::NoIcon) {
        body->addWidget(MakeIconLabel(icon, *this));
    }
    body->addWidget(textView_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons));
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    // The box never grows past the screen: the text takes the width a reader takes in at a
    // glance, and what does not fit below scrolls.
    const QRect screen = AvailableGeometry(parent);
    const int readable =
        std::max(MinimumTextWidth, fontMetrics().averageCharWidth() * ReadableLineCharacters);
    // The screen has the last word, even below the minimum width. At 7 pixels a character on a
    // 1920 by 1080 screen, the limits are min(490, 1440) = 490 wide and 720 high.
    const int maxWidth = std::min(readable, screen.width() * 3 / 4);
    const int maxHeight = screen.height() * 2 / 3;
    textView_->setFixedSize(textView_->fittingSize(maxWidth, maxHeight));
    okButton_->setFocus();
}

const QString& MessageDialog::text() const {
    return textView_->text();
}

// Other keys must go on to QDialog, which closes the box on Escape.
void MessageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace verilune
