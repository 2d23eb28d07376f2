#include <csignal>

#include <QApplication>

#include "Desktop.h"
#include "ProgramIdentity.h"
#include "StartArguments.h"
#include "TerminationSignals.h"

int main(int argc, char* argv[]) {
    // A save past the file-size limit then fails with an error box instead of ending the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);

    // --help, --version and a wrong command line end here, before any display, window or
    // setting.
    verilune::NameProgram();
    verilune::StartArguments arguments;
    arguments.processBeforeDisplay(argc, argv);

    QApplication application(argc, argv);
    verilune::IdentifyProgram();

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
    if (!arguments.file().isEmpty()) {
        desktop.openFile(arguments.file());
    }
    return QApplication::exec();
}
