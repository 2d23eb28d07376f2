// The command runner: long work off the GUI thread, its progress dialog and its Cancel, the
// window painted meanwhile. Under a real X server (Xvfb), as the window is really shown.
#include <QtTest>

#include <atomic>

#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>

#include "CommandRunner.h"
#include "Desktop.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "TablePage.h"
#include "units/Error.h"

namespace {

// Paint events of the window and everything in it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count() const { return count_; }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == &window_) {
            ++count_;
        }
        return false;
    }

private:
    QWidget& window_;
    int count_ = 0;
};

QProgressDialog* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace

class CommandRunnerTest : public verilune::test::WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(desktop_.start()); }
    void cleanup() { desktop_.end(); }

    // The progress appears after half a second, a Cancel there stops the work, and the window
    // is resized and repainted meanwhile.
    void theProgressAppearsAfterHalfASecondAndItsCancelStopsTheWork() {
        verilune::CommandRunner& runner = window().commandRunner();
        QElapsedTimer clock;
        qint64 shownAt = -1;
        connect(&runner, &verilune::CommandRunner::progressShown, this, [&] {
            shownAt = clock.elapsed();
            QProgressDialog* progress = ShownProgress();
            QVERIFY(progress != nullptr);
            QVERIFY(progress->findChild<QPushButton*>() != nullptr);
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        });
        const QSize before = window().size();
        QTimer::singleShot(50, &window(), [&] { window().resize(before + QSize(40, 30)); });
        PaintCounter paints(window());
        bool stoppedInTime = false;
        clock.start();
        const bool ended =
            runner.run(QStringLiteral("Working..."), true, [&](verilune::WorkProgress& work) {
                while (clock.elapsed() < 20000) {
                    if (work.StopRequested()) {
                        stoppedInTime = true;
                        return;
                    }
                    work.Report(0.5, "Half done");
                    QThread::msleep(1);
                }
            });
        disconnect(&runner, nullptr, this, nullptr);
        QVERIFY(!ended);
        QVERIFY(stoppedInTime);
        QVERIFY2(shownAt >= verilune::CommandRunner::ProgressDelayMs,
                 qPrintable(QString::number(shownAt)));
        QCOMPARE(ShownProgress(), nullptr);
        QCOMPARE(window().size(), before + QSize(40, 30));
        QVERIFY(paints.count() > 0);
    }

    // An error of the work comes out of the runner on the GUI thread, and the next command runs.
    void anErrorOfTheWorkIsRaisedAgainOnTheGuiThread() {
        verilune::CommandRunner& runner = window().commandRunner();
        QVERIFY_THROWS_EXCEPTION(verilune::Error, runner.run(QStringLiteral("Working..."), false,
                                                             [](verilune::WorkProgress&) {
                                                                 throw verilune::Error("Cannot");
                                                             }));
        QVERIFY(!runner.running());
        QVERIFY(runner.run(QStringLiteral("Working..."), false, [](verilune::WorkProgress&) {}));
    }

    // The work may read the document at any time (a draft is copied from it), so the window,
    // which goes on laying itself out, writes nothing of it meanwhile: a wider window that
    // shows more rules moves the matrices' first column, and the document hears of it only once
    // the command has ended.
    void aResizeDuringTheWorkLeavesTheDocumentToTheWork() {
        verilune::test::BuildTable(window(), {"A", "B", "C", "D", "E", "F", "G", "H"}, {"act"});
        QScrollBar& scroll = *table().sgrActions->horizontalScrollBar();
        scroll.setValue(scroll.maximum());
        const verilune::StringGrid& actions = forms().frmDecisionTable.sgrActions;
        const int lastLeftCol = actions.LeftCol();
        QCOMPARE(lastLeftCol, scroll.maximum());

        std::atomic<bool> resized{false};
        int leftColMeanwhile = -1;
        QTimer::singleShot(0, &window(), [&] {
            window().resize(1270, window().height());
            QTRY_VERIFY(scroll.value() < lastLeftCol);
            leftColMeanwhile = actions.LeftCol();
            resized = true;
        });
        window().dispatch([&] {
            window().runLongWork("Working...", false, [&](verilune::WorkProgress&) {
                QElapsedTimer waited;
                waited.start();
                while (!resized && waited.elapsed() < 10000) {
                    QThread::msleep(1);
                }
            });
        });
        QVERIFY(resized);
        QCOMPARE(leftColMeanwhile, lastLeftCol);
        // Afterwards the document follows the view again, both matrices alike.
        scroll.setValue(scroll.value() - 1);
        QCOMPARE(actions.LeftCol(), scroll.value());
        QCOMPARE(forms().frmDecisionTable.sgrConditions.LeftCol(), scroll.value());
    }
};

QTEST_MAIN(CommandRunnerTest)
#include "CommandRunnerTest.moc"
