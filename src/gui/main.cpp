#include <csignal>

#include <QApplication>

#include "Desktop.h"
#include "ProgramIcon.h"
#include "TerminationSignals.h"

int main(int argc, char* argv[]) {
    // A save past the file-size limit then fails with an error box instead of ending the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication application(argc, argv);
    // The title of the task-bar entry and the caption of message and error boxes.
    QApplication::setApplicationName(QString::fromLatin1(verilune::QtPlatform::ApplicationTitle));
    QApplication::setWindowIcon(verilune::ProgramIcon());

    verilune::Desktop desktop;
    // Ended from outside, the program asks nothing: unsaved work goes to the recovery file, and
    // every event loop ends, a modal box's included.
    const verilune::TerminationSignals termination;
    QObject::connect(&termination, &verilune::TerminationSignals::received, &desktop.window, [&] {
        desktop.window.endWithoutPrompt();
        QCoreApplication::exit(0);
    });
    desktop.window.show();
    // The first activation chooses the start page; without a window manager to activate a new
    // window (a bare X server), the program asks for it itself.
    desktop.window.activateWindow();
    return QApplication::exec();
}
