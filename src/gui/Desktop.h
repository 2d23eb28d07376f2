#pragma once

#include <QString>

#include "MainWindow.h"
#include "QtPlatform.h"
#include "app/Forms.h"

namespace verilune {

// The program's parts in the order they need each other: the Platform, the five forms (whose
// creation opens the settings and loads the recent list), the main window with the page
// windows. They go in the reverse order; the forms' last handler, which writes the recent list,
// runs after the windows have gone.
class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens the file as File, Open does once its dialog has chosen it; a file that cannot be read
    // is reported in the error box and leaves the empty document. Call it once the main window
    // is shown: the program starts on the conditions page and the file then shows the table.
    void openFile(const QString& fileName);

    QtPlatform platform;
    Forms forms;
    MainWindow window;
};

} // namespace verilune
