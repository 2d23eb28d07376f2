// A build step: draws the program's icon as PNG files for the desktop's hicolor icon theme,
// FOLDER/NxN/apps/NAME.png for every size the program itself uses.
#include <cstdio>

#include <QDir>
#include <QString>

#include "ProgramIcon.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int side : verilune::IconSides) {
        const QString size = QStringLiteral("%1x%1").arg(side);
        const QString apps = folder + QStringLiteral("/") + size + QStringLiteral("/apps");
        const QString file = apps + QStringLiteral("/") + name + QStringLiteral(".png");
        if (!QDir().mkpath(apps) || !verilune::ProgramImage(QSize(side, side)).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
