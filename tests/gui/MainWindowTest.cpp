#include <QtTest>

#include "MainWindow.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsCaptionAndGeometry() {
        verilune::MainWindow window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("DecisionTable"));
        QCOMPARE(window.geometry().size(), QSize(862, 480));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
