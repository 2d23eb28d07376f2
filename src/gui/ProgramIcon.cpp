#include "ProgramIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace verilune {

namespace {

// Draws the picture at whatever size and pixel ratio is asked for, so that the icon is sharp on
// every screen, a scaled one included, and at sizes no list foresees.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    // QIcon asks in the screen's pixels, the size already multiplied by its pixel ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
        QPixmap picture = QPixmap::fromImage(ProgramImage(size));
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    // The sizes a desktop takes for its own lists of window icons.
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int side : IconSides) {
            sizes << QSize(side, side);
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }
};

} // namespace

QImage ProgramImage(const QSize& size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 32.0, size.height() / 32.0);

    // The sheet.
    painter.setPen(QPen(QColor(40, 60, 110), 1.2));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 3, 3);

    // The condition rows, tinted, and the action rows below them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 140, 215));
    painter.drawRect(QRectF(2.5, 2.5, 27, 12));
    painter.setPen(QPen(QColor(40, 60, 110), 0.8));
    for (const double x : {9.5, 16.5, 23.5}) {
        painter.drawLine(QPointF(x, 2.5), QPointF(x, 29.5));
    }
    for (const double y : {8.5, 14.5, 22.0}) {
        painter.drawLine(QPointF(2.5, y), QPointF(29.5, y));
    }

    // Y and N in the head, crosses in the body.
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const auto yes = [&](double x, double y) {
        painter.drawLine(QPointF(x - 1.8, y - 2), QPointF(x, y));
        painter.drawLine(QPointF(x + 1.8, y - 2), QPointF(x, y));
        painter.drawLine(QPointF(x, y), QPointF(x, y + 2));
    };
    const auto no = [&](double x, double y) {
        painter.drawLine(QPointF(x - 1.6, y + 2), QPointF(x - 1.6, y - 2));
        painter.drawLine(QPointF(x - 1.6, y - 2), QPointF(x + 1.6, y + 2));
        painter.drawLine(QPointF(x + 1.6, y + 2), QPointF(x + 1.6, y - 2));
    };
    yes(13, 5.5);
    no(20, 5.5);
    no(13, 11.5);
    yes(20, 11.5);
    painter.setPen(QPen(QColor(200, 40, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
    const auto cross = [&](double x, double y) {
        painter.drawLine(QPointF(x - 2, y - 2), QPointF(x + 2, y + 2));
        painter.drawLine(QPointF(x + 2, y - 2), QPointF(x - 2, y + 2));
    };
    cross(13, 18.3);
    cross(27, 18.3);
    cross(20, 25.8);
    painter.end();
    return picture;
}

QPixmap ProgramPicture(const QSize& size, qreal pixelRatio) {
    QPixmap picture = QPixmap::fromImage(ProgramImage(size * pixelRatio));
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}

QIcon ProgramIcon() {
    // The icon takes the engine as its own.
    return QIcon(new ProgramIconEngine);
}

} // namespace verilune
