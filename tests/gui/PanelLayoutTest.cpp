// The findings panel's place in the window layout: where the user put it and at what size comes
// back in the next window; a layout without it, or a broken one, leaves the panel where the
// design puts it.
#include <QtTest>

#include <QDockWidget>
#include <QSettings>

#include "Desktop.h"
#include "FindingsPanel.h"
#include "GuiTestSupport.h"

using verilune::FindingsPanel;
using verilune::test::BuildTable;

namespace {

QSettings ProgramSettings() {
    return QSettings(QStringLiteral("Marrowby Software"), QStringLiteral("Verilune"));
}

} // namespace

class PanelLayoutTest : public verilune::test::WindowTest {
    Q_OBJECT

    FindingsPanel& panel() const { return *window().findings; }

    // Closes the window as the user does, which keeps its layout, and starts the next one on the
    // same settings.
    void closeAndStartAgain() {
        QVERIFY(window().close());
        desktop_.end();
        QVERIFY(desktop_.start());
    }

    // F7 on a table with a finding: the panel shows, wherever it is.
    void analyse() {
        BuildTable(window(), {"A"}, {"a"});
        QTest::keyClick(&window(), Qt::Key_F7);
        QTRY_VERIFY(panel().isVisible());
    }

    // The panel floated to the place, the window closed and the next one's panel shown by F7
    // (hidden until then); the place it had.
    QRect floatAtAndStartAgain(const QRect& place) {
        panel().show();
        panel().setFloating(true);
        panel().setGeometry(place);
        QApplication::processEvents();
        const QRect kept = panel().geometry();
        closeAndStartAgain();
        [&] {
            QVERIFY(panel().isFloating());
            QVERIFY(panel().isHidden());
        }();
        analyse();
        return kept;
    }

    void expectTheDesignsPlace() {
        QCOMPARE(window().dockWidgetArea(&panel()), Qt::BottomDockWidgetArea);
        QVERIFY(!panel().isFloating());
        QVERIFY(panel().isHidden());
    }

private slots:
    void init() {
        ProgramSettings().clear();
        QVERIFY(desktop_.start());
    }
    void cleanup() { desktop_.end(); }

    void aDockedPanelComesBackInItsAreaAtItsSizeHiddenUntilAnAnalysis() {
        expectTheDesignsPlace();
        panel().show();
        window().addDockWidget(Qt::RightDockWidgetArea, &panel());
        window().resizeDocks({&panel()}, {310}, Qt::Horizontal);
        QApplication::processEvents();
        const int width = panel().width();
        QVERIFY2(qAbs(width - 310) < 20, qPrintable(QString::number(width)));

        closeAndStartAgain();
        QCOMPARE(window().dockWidgetArea(&panel()), Qt::RightDockWidgetArea);
        // The findings are gone with the last window: an empty panel waits for the next F7.
        QVERIFY(panel().isHidden());
        analyse();
        QCOMPARE(window().dockWidgetArea(&panel()), Qt::RightDockWidgetArea);
        QCOMPARE(panel().width(), width);
    }

    void aFloatingPanelComesBackFloatingAtItsPlace() {
        const QRect place = floatAtAndStartAgain({260, 180, 420, 230});
        QVERIFY(panel().isFloating());
        QCOMPARE(panel().geometry(), place);
    }

    void aFloatingPanelLeftOnAScreenThatIsGoneComesBackOntoThisOne() {
        floatAtAndStartAgain({2900, 1900, 420, 230});
        QVERIFY(panel().isFloating());
        const QRect available = window().screen()->availableGeometry();
        // Its contents, that is: Qt fits the panel, not its frame, which may stand out by the
        // width of its border.
        QVERIFY2(available.contains(panel().geometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(panel().x()).arg(panel().y())));
    }

    // The layout of a version without the panel's place, and values no version wrote: the
    // panel at the bottom, the rest of the layout as it was kept.
    void aLayoutWithoutAReadablePlaceLeavesTheDesignsPlace_data() {
        QTest::addColumn<QString>("docks");
        for (const char* row : {"none", "garbage", "text", "empty", "another version", "cut"}) {
            QTest::newRow(row) << QString::fromLatin1(row);
        }
    }
    void aLayoutWithoutAReadablePlaceLeavesTheDesignsPlace() {
        QFETCH(QString, docks);
        // A state of this window with the panel on the right, but numbered by another version of
        // the layout, or cut short.
        window().addDockWidget(Qt::RightDockWidgetArea, &panel());
        const QMap<QString, QVariant> values = {
            {"garbage", QByteArray("\x00\x01garbage", 9)},
            {"text", QStringLiteral("right, 300")},
            {"empty", QByteArray()},
            {"another version", window().saveState(7)},
            {"cut", window().saveState(1).left(24)},
        };
        const QRect geometry(40, 30, 700, 460);
        {
            QSettings settings = ProgramSettings();
            settings.setValue(QStringLiteral("Window/Geometry"), geometry);
            if (values.contains(docks)) {
                settings.setValue(QStringLiteral("Window/Docks"), values[docks]);
            }
        }
        desktop_.end();
        QVERIFY(desktop_.start());
        expectTheDesignsPlace();
        QCOMPARE(window().geometry(), geometry);
        analyse();
        QCOMPARE(window().dockWidgetArea(&panel()), Qt::BottomDockWidgetArea);
        QVERIFY(!panel().isFloating());
    }
};

QTEST_MAIN(PanelLayoutTest)
#include "PanelLayoutTest.moc"
