#pragma once

#include <QMainWindow>

namespace verilune {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace verilune
