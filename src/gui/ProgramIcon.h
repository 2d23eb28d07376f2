#pragma once

#include <array>

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace verilune {

// The program's picture: a small decision table, a Y/N head over a column of marks. Drawn
// rather than shipped, so it scales to every size the windows ask for.
// The image needs no running application, so a build step can draw the installed icons with it.
QImage ProgramImage(const QSize& size);
// Drawn for the screen's pixel ratio: a picture of the given size in logical pixels that stays
// sharp on a scaled screen.
QPixmap ProgramPicture(const QSize& size, qreal pixelRatio = 1.0);
// Drawn for every size and pixel ratio it is asked for.
QIcon ProgramIcon();

// The square sizes the program's icon is drawn in, and installed in.
inline constexpr std::array<int, 9> IconSides = {16, 22, 24, 32, 48, 64, 96, 128, 256};

} // namespace verilune
