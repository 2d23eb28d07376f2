#pragma once

#include <QApplication>
#include <QCursor>

namespace verilune {

// Sets the application's cursor for as long as it lives. Commands run under the busy cursor;
// the dialogs they open push the arrow back on top, so the user is never asked for input under
// an hourglass.
class CursorScope {
public:
    explicit CursorScope(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~CursorScope() { QApplication::restoreOverrideCursor(); }
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;
};

} // namespace verilune
