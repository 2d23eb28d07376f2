#include <QApplication>

#include "MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verilune"));
    verilune::MainWindow window;
    window.show();
    return QApplication::exec();
}
