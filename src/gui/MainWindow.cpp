#include "MainWindow.h"

namespace verilune {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("DecisionTable"));
    setGeometry(149, 188, 862, 480);
}

} // namespace verilune
