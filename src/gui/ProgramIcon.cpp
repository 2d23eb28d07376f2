#include "ProgramIcon.h"

#include <QPainter>

namespace verilune {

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

QPixmap ProgramPicture(const QSize& size) {
    return QPixmap::fromImage(ProgramImage(size));
}

QIcon ProgramIcon() {
    // Every size a desktop asks for, up to a 128-pixel icon on a screen scaled by two, is drawn
    // for it rather than scaled from a smaller one.
    QIcon icon;
    for (const int side : IconSides) {
        icon.addPixmap(ProgramPicture(QSize(side, side)));
    }
    return icon;
}

} // namespace verilune
