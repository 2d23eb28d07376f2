/*
 * Builds a table in the real window, changes it by keys, menu entries or the conditions editor,
 * and checks that one Undo brings the old state back and one Redo the new one. The first test
 * follows a single typed mark through the shortcut keys, the captions and the enabled state of
 * both entries. The second runs once per named step and compares snapshots taken before and after
 * the command. Both look at the form's matrices as well as the widgets on screen, since a step
 * must restore the two together.
 */
#include <QtTest>

#include "ConditionsPage.h"
#include "DescriptionRows.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "MainMenu.h"
#include "TablePage.h"

using verilune::GridView;
using verilune::test::BuildTable;
using verilune::test::ClickCell;
using verilune::test::RowText;
using verilune::test::WhenModalOpens;

// Undo and Redo in the Edit menu and on their keys: each command that changes the table goes back
// and forth, and the entries name the step.
class UndoMenuTest : public verilune::test::WindowTest {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around every data row as well as every test, so each step
    // starts and ends desktop_ for itself.
    void init() { QVERIFY(desktop_.start()); }
    void cleanup() { desktop_.end(); }

    void undoAndRedoTakeBackAMarkAndNameIt() {
        BuildTable(window(), {"Member"}, {"Discount"});
        const verilune::MainMenu& menu = *window().MainMenu1;
        // Building the table is a step of its own, so the history already holds one entry before
        // the mark is typed.
        QCOMPARE(menu.Undo1->text(), QStringLiteral("&Undo DecisionTable"));
        ClickCell(*table().sgrActions, 1, 0);
        QTest::keyClick(table().sgrActions, 'X');
        QCOMPARE(menu.Undo1->text(), QStringLiteral("&Undo typing"));
        QVERIFY(menu.Undo1->isEnabled());
        QVERIFY(!menu.Redo1->isEnabled());

        QTest::keyClick(table().sgrActions, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("--"));
        QCOMPARE(table().sgrActions->model()->index(0, 1).data().toString(), QStringLiteral("-"));
        QCOMPARE(menu.Redo1->text(), QStringLiteral("Re&do typing"));
        QTest::keyClick(table().sgrActions, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("-X"));
        // Ctrl+Y has left nothing to redo, so this key must change nothing. Had it been taken for
        // a plain Ctrl+Z, Redo would be enabled again.
        QTest::keyClick(table().sgrActions, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!menu.Redo1->isEnabled());

        // The first Undo takes back the mark and the second the building of the table, after which
        // the caption names no step.
        menu.Undo1->trigger();
        menu.Undo1->trigger();
        QCOMPARE(menu.Undo1->text(), QStringLiteral("&Undo"));
        QVERIFY(!menu.Undo1->isEnabled());
    }

    // Every command that changes the table, through its own entry, then Edit, Undo and Redo: the
    // matrices, the grids on screen and the descriptions go back and forth, and the captions
    // name the step.
    void everyCommandIsUndoneAndRedoneThroughTheMenu_data() {
        QTest::addColumn<QString>("step");
        for (const char* step :
             {"Reduce", "Reduce all", "Minimize", "Delete rule", "edit of the conditions"}) {
            // The step's name picks the branch in the test and is also the expected caption. A
            // name added here without a branch of its own would run the editor case.
            QTest::newRow(step) << QString::fromLatin1(step);
        }
    }

    void everyCommandIsUndoneAndRedoneThroughTheMenu() {
        QFETCH(QString, step);
        BuildTable(window(), {"Member", "Big order"}, {"Discount"});
        // Rules 0 and 1 get the same mark, so that the reducing commands find rules with equal
        // actions to merge.
        GridView& actions = *table().sgrActions;
        ClickCell(actions, 0, 0);
        QTest::keyClick(&actions, 'X');
        QTest::keyClick(&actions, Qt::Key_Right);
        QTest::keyClick(&actions, 'X');
        const verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        const auto state = [&] {
            return QStringList{RowText(form.sgrConditions, 0),
                               RowText(form.sgrConditions, 1),
                               RowText(form.sgrActions, 0),
                               QString::fromStdString(form.mmoConditions2.Text()),
                               QString::number(table().sgrConditions->model()->columnCount()),
                               table().mmoConditions2->toPlainText()};
        };
        // Taken after the marks, so the single Undo below must stop here and leave both marks in
        // place.
        const QStringList before = state();

        const verilune::MainMenu& menu = *window().MainMenu1;
        if (step == QStringLiteral("Reduce")) {
            menu.Reduce1->trigger();
        } else if (step == QStringLiteral("Reduce all")) {
            menu.ReduceAll1->trigger();
        } else if (step == QStringLiteral("Minimize")) {
            // Set up before the trigger, because a modal window holds the call until something
            // closes it.
            WhenModalOpens([](QWidget& report) { report.close(); });
            menu.Minimize1->trigger();
        } else if (step == QStringLiteral("Delete rule")) {
            // The click makes rule 2 the current one, which the command then deletes.
            ClickCell(*table().sgrConditions, 2, 0);
            table().Deleterule1->trigger();
        } else {
            verilune::ConditionsPage& editor = *window().conditionsPage;
            WhenModalOpens([&editor](QWidget& modal) {
                editor.mmoConditions->moveCursor(QTextCursor::End);
                // Six characters are typed, yet one Undo must take them all back: the whole visit
                // to the editor is one step.
                QTest::keyClicks(editor.mmoConditions, QStringLiteral(" today"));
                modal.close();
            });
            QTest::mouseDClick(table().mmoConditions2->viewport(), Qt::LeftButton);
        }
        const QStringList after = state();
        // Without this check, a command that did nothing would pass both state comparisons below.
        QVERIFY(after != before);
        QCOMPARE(menu.Undo1->text(), QStringLiteral("&Undo ") + step);

        menu.Undo1->trigger();
        QCOMPARE(state(), before);
        QCOMPARE(menu.Redo1->text(), QStringLiteral("Re&do ") + step);
        menu.Redo1->trigger();
        QCOMPARE(state(), after);
        QCOMPARE(menu.Undo1->text(), QStringLiteral("&Undo ") + step);
    }
};

QTEST_MAIN(UndoMenuTest)
#include "UndoMenuTest.moc"
