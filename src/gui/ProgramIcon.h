#pragma once

#include <QIcon>
#include <QPixmap>

namespace verilune {

// The program's picture: a small decision table, a Y/N head over a column of marks. Drawn
// rather than shipped, so it scales to every size the windows ask for.
QPixmap ProgramPicture(const QSize& size);
QIcon ProgramIcon();

} // namespace verilune
