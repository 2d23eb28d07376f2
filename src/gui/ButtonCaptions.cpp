#include "ButtonCaptions.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace verilune {

namespace {

// Below this a caption would be harder to read than a clipped one.
constexpr qreal SmallestPointSize = 6.0;
constexpr qreal PointStep = 0.5;
constexpr int SmallestPixelSize = 8;

bool AllFit(std::initializer_list<QPushButton*> buttons, const QFont& font) {
    const QFontMetrics metrics(font);
    for (const QPushButton* button : buttons) {
        if (metrics.horizontalAdvance(button->text()) > CaptionRoom(*button)) {
            return false;
        }
    }
    return true;
}

// One step smaller, in the unit the font is given in; false when it is as small as it may get.
bool Shrink(QFont& font) {
    if (font.pointSizeF() > 0) {
        if (font.pointSizeF() - PointStep < SmallestPointSize) {
            return false;
        }
        font.setPointSizeF(font.pointSizeF() - PointStep);
        return true;
    }
    if (font.pixelSize() > SmallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        return true;
    }
    return false;
}

} // namespace

int CaptionRoom(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

void FitCaptions(std::initializer_list<QPushButton*> buttons) {
    if (buttons.size() == 0) {
        return;
    }
    QFont font = (*buttons.begin())->font();
    while (!AllFit(buttons, font)) {
        if (!Shrink(font)) {
            return;
        }
    }
    for (QPushButton* button : buttons) {
        button->setFont(font);
    }
}

} // namespace verilune
