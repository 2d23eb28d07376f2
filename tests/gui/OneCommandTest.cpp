// One command at a time: what the user does while a long command runs starts nothing inside
// it, and the window stays drawn. Run under a real X server (Xvfb), where input goes through the
// window system as the user's does.
#include <QtTest>

#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Desktop.h"
#include "GuiTestSupport.h"
#include "MainMenu.h"
#include "app/formMain.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/ReduceAll.h"
#include "table/TableFromPages.h"
#include "table/history/DocumentHistory.h"

using verilune::test::WhenModalOpens;

namespace {

constexpr int LongConditions = 18;

constexpr int Actions = 8;

// The whole document as text: both matrices row by row and the description lists.
QStringList DocumentText(const verilune::TfrmDecisionTable& table) {
    QStringList text;
    for (const verilune::StringGrid* grid : {&table.sgrConditions, &table.sgrActions}) {
        text << QStringLiteral("%1x%2").arg(grid->ColCount()).arg(grid->RowCount());
        for (int row = 0; row < grid->RowCount(); ++row) {
            std::string line;
            for (int col = 0; col < grid->ColCount(); ++col) {
                line += grid->Cell(col, row);
                line += ',';
            }
            text << QString::fromStdString(line);
        }
    }
    text << QString::fromStdString(table.mmoConditions2.Text())
         << QString::fromStdString(table.mmoActions2.Text());
    return text;
}

// A table of 18 conditions whose actions hang on five of them, so that Reduce all takes many
// passes, the first of a quarter of a million rules.
void WriteLongTable(const QString& fileName) {
    verilune::TfrmConditions conditions;
    verilune::TfrmActions actions;
    verilune::TfrmDecisionTable table(conditions, actions);
    std::string conditionText;
    std::string actionText;
    for (int line = 0; line < LongConditions; ++line) {
        conditionText += "Condition " + std::to_string(line) + "\r\n";
        actionText += line < Actions ? "Action " + std::to_string(line) + "\r\n" : "";
    }
    conditions.mmoConditions.SetText(conditionText);
    actions.mmoActionDescs.SetText(actionText);
    verilune::BuildTableFromPages(table, conditions, actions);
    for (int rule = 0; rule < table.sgrActions.ColCount(); ++rule) {
        for (int action = 0; action < Actions; ++action) {
            if (((rule >> (action % 5)) & 1) != 0) {
                table.sgrActions.SetCell(rule, action, "X");
            }
        }
    }
    table.SaveTable(fileName.toStdString());
}

// The document Reduce all makes of the file, run to its end.
QStringList ReducedToTheEnd(const QString& fileName) {
    verilune::TfrmConditions conditions;
    verilune::TfrmActions actions;
    verilune::TfrmDecisionTable table(conditions, actions);
    table.LoadTable(fileName.toStdString());
    verilune::ReduceAll(table);
    return DocumentText(table);
}

} // namespace

class OneCommandTest : public QObject {
    Q_OBJECT

private:
    verilune::test::TestDesktop desktop_;
    QTemporaryDir folder_;
    QString longFile_;
    QString otherFile_;

    QStringList reduced_;

    verilune::MainWindow& window() { return desktop_.window(); }
    verilune::MainMenu& menu() { return *window().MainMenu1; }
    verilune::TfrmDecisionTableMain& mainForm() { return desktop_->forms.frmDecisionTableMain; }
    const verilune::TfrmDecisionTable& table() { return desktop_->forms.frmDecisionTable; }
    const verilune::DocumentHistory& history() { return desktop_->forms.History; }

    QAction* recentEntry(const QString& fileName) {
        for (QAction* entry : menu().File1->actions()) {
            if (entry->text().endsWith(QFileInfo(fileName).fileName())) {
                return entry;
            }
        }
        return nullptr;
    }

    // Both files opened, the long one last: the other is the first recent entry after it.
    void openBothFiles() {
        desktop_->openFile(otherFile_);
        desktop_->openFile(longFile_);
        QCOMPARE(mainForm().CurrentFileName, longFile_.toStdString());
        QVERIFY(recentEntry(otherFile_) != nullptr);
        QVERIFY(!table().Modified());
    }

private slots:
    void initTestCase() {
        longFile_ = folder_.filePath(QStringLiteral("long.dtf"));
        otherFile_ = folder_.filePath(QStringLiteral("other.dtf"));
        WriteLongTable(longFile_);

        QVERIFY(QFile::copy(QStringLiteral(VERILUNE_TEST_DATA "/discount.dtf"), otherFile_));
        reduced_ = ReducedToTheEnd(longFile_);
    }

    void init() {
        QVERIFY(desktop_.start());
        openBothFiles();
    }

    void cleanup() { desktop_.end(); }

    // During a Reduce all: its shortcut again, Reduce's, a click on the menu bar, the menu
    // entries, a recent file and a close (answered No to stopping it). None runs inside it, and
    // none runs after it: they were dropped, as input for a window behind a modal dialog is.
    void nothingRunsInsideALongCommand() {
        const QStringList opened = DocumentText(table());
        bool returned = false;
        bool postedWhileRunning = false;
        int closeQuestions = 0;
        // The first thing the command's event loop does.
        QTimer::singleShot(0, &window(), [&] {
            postedWhileRunning = !returned;
            QWindow* handle = window().windowHandle();
            // A held key repeats.
            for (int repeat = 0; repeat < 3; ++repeat) {
                QTest::keyClick(handle, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
            }
            QTest::keyClick(handle, Qt::Key_R, Qt::ControlModifier);
            QTest::keyClick(handle, Qt::Key_S, Qt::ControlModifier);
            QMenuBar& bar = *window().menuBar();
            QTest::mouseClick(&bar, Qt::LeftButton, {},
                              bar.actionGeometry(menu().Edit1->menuAction()).center());
            menu().Reduce1->trigger();
            menu().ReduceAll1->trigger();
            menu().New1->trigger();
            recentEntry(otherFile_)->trigger();
            WhenModalOpens([&](QWidget& modal) {
                auto& box = *qobject_cast<QMessageBox*>(&modal);
                ++closeQuestions;
                box.button(QMessageBox::No)->click();
            });
            window().close();
        });
        menu().ReduceAll1->trigger();
        returned = true;
        QVERIFY(postedWhileRunning);
        QCOMPARE(closeQuestions, 1);
        // Whatever was held back is gone, not waiting.
        QTest::qWait(200);
        QVERIFY(window().isVisible());
        QCOMPARE(mainForm().CurrentFileName, longFile_.toStdString());
        QVERIFY(DocumentText(table()) == reduced_);
        QVERIFY(table().Modified());
        QCOMPARE(QString::fromStdString(history().UndoCaption()),
                 QStringLiteral("Undo Reduce all"));
        window().dispatch([this] { mainForm().Undo1Click(); });
        QVERIFY(DocumentText(table()) == opened);
        QVERIFY(!table().Modified());
        QVERIFY(!history().CanUndo());
    }

    // Each command that reads or changes the whole table runs through the command runner: its
    // event loop lets a timer through while the command runs, and a command posted meanwhile
    // (Reduce all, New) starts neither inside it nor after it. One rule deleted first, so that
    // Add missing rules has one to add.
    void aLongCommandStartsNothingInside_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("undoCaption");
        QTest::newRow("Add missing rules")
            << QStringLiteral("AddMissingRules1") << QStringLiteral("Undo Add missing rules");
        QTest::newRow("Analyse") << QStringLiteral("Analyse1")
                                 << QStringLiteral("Undo Delete rule");
    }
    void aLongCommandStartsNothingInside() {
        QFETCH(QString, entry);
        QFETCH(QString, undoCaption);
        window().dispatch([this] { desktop_->forms.frmDecisionTable.Deleterule1Click(); });
        QCOMPARE(QString::fromStdString(history().UndoCaption()),
                 QStringLiteral("Undo Delete rule"));
        QAction* command = window().findChild<QAction*>(entry);
        QVERIFY(command != nullptr);
        bool returned = false;
        bool postedWhileRunning = false;
        QTimer::singleShot(0, &window(), [&] {
            postedWhileRunning = !returned;
            menu().ReduceAll1->trigger();
            menu().New1->trigger();
        });
        command->trigger();
        returned = true;
        QVERIFY(postedWhileRunning);
        QTest::qWait(100);
        QCOMPARE(mainForm().CurrentFileName, longFile_.toStdString());
        QCOMPARE(QString::fromStdString(history().UndoCaption()), undoCaption);
    }

    // A close answered Yes stops the command (its passes done stay) and then asks the save
    // prompt, here cancelled: the window stays with the one step.
    void aCloseStopsTheCommandThenAsksTheSavePrompt() {
        const QStringList opened = DocumentText(table());
        QStringList asked;
        QTimer::singleShot(0, &window(), [&] {
            WhenModalOpens([&](QWidget& stop) {
                auto& box = *qobject_cast<QMessageBox*>(&stop);
                asked << box.text();
                WhenModalOpens([&](QWidget& prompt) {
                    auto& save = *qobject_cast<QMessageBox*>(&prompt);
                    asked << save.text();
                    save.button(QMessageBox::Cancel)->click();
                });
                box.button(QMessageBox::Yes)->click();
            });
            window().close();
        });
        menu().ReduceAll1->trigger();
        QTRY_COMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0),
                 QStringLiteral("A command is still running. Stop it and close the window?"));
        QCOMPARE(asked.at(1), QStringLiteral("Do you want to save the table?"));
        QVERIFY(window().isVisible());
        QVERIFY(table().sgrConditions.ColCount() < (1 << LongConditions));
        QVERIFY(table().Modified());
        window().dispatch([this] { mainForm().Undo1Click(); });
        QVERIFY(DocumentText(table()) == opened);
    }
};

QTEST_MAIN(OneCommandTest)
#include "OneCommandTest.moc"
