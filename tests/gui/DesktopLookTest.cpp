// What the desktop shows beyond the forms: the desktop entry the program names, accessible names
// for assistive tools, captions that fit their buttons, and pictures drawn for the screen's pixel
// ratio (CTest runs this test once more with QT_SCALE_FACTOR=2).
#include <QtTest>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include "AboutDialog.h"
#include "ButtonCaptions.h"
#include "DescriptionRows.h"
#include "Desktop.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "ProgramIcon.h"
#include "ProgramIdentity.h"
#include "TablePage.h"
#include "TextListEdit.h"

class DesktopLookTest : public verilune::test::WindowTest {
    Q_OBJECT

private:
    // Every text box and grid of the three pages, wherever their panels are at the moment: the
    // page windows and the panel on show are all the main window's.
    QList<QWidget*> documentControls() {
        QList<QWidget*> controls;
        for (QWidget* control : window().findChildren<QWidget*>()) {
            if (qobject_cast<verilune::TextListEdit*>(control) != nullptr ||
                qobject_cast<verilune::DescriptionRows*>(control) != nullptr ||
                qobject_cast<verilune::GridView*>(control) != nullptr) {
                controls << control;
            }
        }
        return controls;
    }

private slots:
    void initTestCase() {
        // As the program starts: the window takes the program's icon from the application.
        verilune::IdentifyProgram();
    }

    void init() {
        // No recovery file may be offered over the window.
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/recovery.dtf"));
        desktop_.create();
        window().show();
    }

    void cleanup() { desktop_.end(); }

    void theProgramNamesTheDesktopEntryThatIsInstalled() {
        const QString entry = QGuiApplication::desktopFileName();
        QCOMPARE(entry, QStringLiteral("com.marrowby.Verilune"));
        QVERIFY(
            QFile::exists(QStringLiteral(VERILUNE_DATA "/") + entry + QStringLiteral(".desktop")));
    }

    void everyTextBoxAndGridTellsAssistiveToolsWhatItIs() {
        const QList<QWidget*> controls = documentControls();
        QStringList objects;
        QSet<QString> names;
        for (QWidget* control : controls) {
            objects << control->objectName();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible != nullptr);
            const QString name = accessible->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(),
                     qPrintable(control->objectName()));
            names.insert(name);
        }
        objects.sort();
        QCOMPARE(objects,
                 (QStringList{"mmoActionDescs", "mmoActionStatements", "mmoActions2", "mmoCondVars",
                              "mmoConditions", "mmoConditions2", "sgrActions", "sgrConditions"}));
        // Each tells itself apart from the others.
        QCOMPARE(names.size(), controls.size());
    }

    void thePageButtonCaptionsFitTheirButtons() {
        for (const QPushButton* button :
             {window().bbtConditions, window().bbtActions, window().bbtDecisionTable}) {
            QCOMPARE(button->size(), QSize(81, 73));
            const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
            QVERIFY2(needed <= verilune::CaptionRoom(*button),
                     qPrintable(QStringLiteral("%1: %2 pixels needed, %3 available")
                                    .arg(button->text())
                                    .arg(needed)
                                    .arg(verilune::CaptionRoom(*button))));
        }
        QCOMPARE(window().bbtConditions->font(), window().bbtDecisionTable->font());
    }

    void theWindowIconIsDrawnForEverySizeAndPixelRatio_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        for (const int side : verilune::IconSides) {
            for (const qreal ratio : {1.0, 1.5, 2.0}) {
                QTest::addRow("%d at %g", side, ratio) << side << ratio;
            }
        }
    }

    // Drawn at the pixels the screen has, not scaled from a picture of another size.
    void theWindowIconIsDrawnForEverySizeAndPixelRatio() {
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        const QPixmap icon = window().windowIcon().pixmap(QSize(side, side), ratio);
        const QSize pixels = QSize(side, side) * ratio;
        QCOMPARE(icon.size(), pixels);
        QCOMPARE(icon.devicePixelRatio(), ratio);
        QImage drawn = icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(1.0);
        QCOMPARE(drawn, verilune::ProgramImage(pixels));
    }

    void theAboutBoxPictureIsDrawnForItsScreen() {
        window().aboutBox->show();
        const auto* picture = window().aboutBox->findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        QVERIFY(picture != nullptr);
        const qreal ratio = window().aboutBox->devicePixelRatioF();
        QCOMPARE(picture->pixmap().devicePixelRatio(), ratio);
        QCOMPARE(picture->pixmap().size(), picture->size() * ratio);
        window().aboutBox->hide();
    }
};

QTEST_MAIN(DesktopLookTest)
#include "DesktopLookTest.moc"
