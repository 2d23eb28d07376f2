#pragma once

// What the benchmarks of the whole window share: settings of their own, and the program's
// window shown and active at the size a user starts it with.

#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Desktop.h"

namespace verilune::bench_support {

// The settings and the recovery file go to a folder of the benchmark's own.
class PrivateSettings {
public:
    PrivateSettings() {
        QStandardPaths::setTestModeEnabled(true);
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder_.path());
        }
    }

private:
    QTemporaryDir folder_;
};

// The program's window, shown and active. The first activation chooses the start page; on a
// display server it comes a moment after the window is shown, and must have come before a
// command shows the table page. Where no activation comes (some platforms), it is forwarded.
inline std::unique_ptr<Desktop> ShownDesktop() {
    auto desktop = std::make_unique<Desktop>();
    desktop->window.resize(862, 600);
    desktop->window.show();
    desktop->window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!desktop->window.isActiveWindow() && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Forms& forms = desktop->forms;
    desktop->window.dispatch([&forms] { forms.frmDecisionTableMain.FormActivate(); });
    return desktop;
}

} // namespace verilune::bench_support
