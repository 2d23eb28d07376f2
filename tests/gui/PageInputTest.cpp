/*
 * Sends synthetic key and mouse events to the pages of a running window, then compares the data
 * held by the forms with what the widgets show. A test fills and builds a table through BuildTable
 * or types into a page's box, acts on it, and reads the result back from forms(). The calls that
 * open a modal window do not return until it is closed, so the handler that answers it is queued
 * with WhenModalOpens before the key, click or menu action. What the handler saw is kept in locals
 * and compared once the call is back.
 */
#include <QtTest>

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "ConditionsPage.h"
#include "DescriptionRows.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "MainMenu.h"
#include "MessageDialog.h"
#include "TablePage.h"
#include "TextListEdit.h"

using verilune::GridView;
using verilune::TextListEdit;
using verilune::test::BuildTable;
using verilune::test::ClickCell;
using verilune::test::MenuEntries;
using verilune::test::RowText;
using verilune::test::WhenModalOpens;

// What the keys and the mouse do on the pages: typing into the matrices and text boxes, the
// shortcuts that reach the menu from a text box, the rule's context menu, the modal description
// editors, and the rules the checks select.
class PageInputTest : public verilune::test::WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(desktop_.start()); }
    void cleanup() { desktop_.end(); }

    // The key is sent without a click first, so the mark in cell 0,0 also shows that a build
    // leaves the first rule of the first action as the current cell.
    void typingGoesToTheConditionsAtStartAndToTheActionMatrixAfterABuild() {
        QCOMPARE(QApplication::focusWidget(), window().conditionsPage->mmoConditions);
        BuildTable(window(), {"A", "B"}, {"act"});
        QCOMPARE(QApplication::focusWidget(), table().sgrActions);
        QTest::keyClick(table().sgrActions, 'X');
        QCOMPARE(forms().frmDecisionTable.sgrActions.Cell(0, 0), std::string("X"));
    }

    void typingXIntoTheActionMatrixSetsTheCellAndModified() {
        BuildTable(window(), {"Member", "Big order"}, {"Discount"});
        // What was typed on the pages counts as a change already; the mark must count by itself.
        forms().frmDecisionTable.MarkSaved();
        // Cells are given here as column, then row: this is rule 1 of action row 0.
        ClickCell(*table().sgrActions, 1, 0);
        QTest::keyClick(table().sgrActions, 'X');
        // Typing a mark does not move the current cell, so Right is needed to get from rule 1 to
        // rule 2. The row then reads -Xx-, with the case of each letter kept as typed.
        QTest::keyClick(table().sgrActions, Qt::Key_Right);
        QTest::keyClick(table().sgrActions, 'x');
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("-Xx-"));
        QVERIFY(forms().frmDecisionTable.Modified());
        // The model takes row first and column second, the other way round from ClickCell and the
        // form's cells, so index(0, 1) is the X typed in rule 1.
        QCOMPARE(table().sgrActions->model()->index(0, 1).data().toString(), QStringLiteral("X"));
    }

    void deleteAndBackspaceSetTheMarkBackToADash_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }

    void deleteAndBackspaceSetTheMarkBackToADash() {
        QFETCH(int, key);
        BuildTable(window(), {"A", "B"}, {"act"});
        ClickCell(*table().sgrActions, 2, 0);
        QTest::keyClick(table().sgrActions, 'X');
        // Typing the X set the modified state too. Clearing it here means that only the Delete or
        // Backspace that follows can set it again.
        forms().frmDecisionTable.MarkSaved();
        QTest::keyClick(table().sgrActions, Qt::Key(key));
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("----"));
        QVERIFY(forms().frmDecisionTable.Modified());
    }

    void ctrlXInATextBoxRunsExit() {
        TextListEdit& box = *window().conditionsPage->mmoConditions;
        QTest::keyClicks(&box, QStringLiteral("Member"));
        // With the text selected, Ctrl+X has something to cut. Text that is still there at the end
        // shows that the key went to the menu and not to the box's own Cut.
        box.selectAll();
        // What was typed is unsaved work: Exit asks first.
        bool asked = false;
        WhenModalOpens([&](QWidget& modal) {
            asked = true;
            qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::No)->click();
        });
        QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(asked);
        QVERIFY(!window().isVisible());
        // The form's text can still be read after the window has closed, and answering No has not
        // cleared it.
        QCOMPARE(forms().frmConditions.mmoConditions.Text(), std::string("Member"));
    }

    void ctrlAInATextBoxRunsSaveAs() {
        TextListEdit& box = *window().conditionsPage->mmoCondVars;
        QTest::keyClicks(&box, QStringLiteral("isMember"));
        bool saveDialog = false;
        WhenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            // The accept mode tells a save dialog from an open dialog, which has the same class.
            saveDialog = dialog != nullptr && dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->reject();
        });
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(saveDialog);
        // A selection here would mean that the box had taken Ctrl+A as its own Select All.
        QVERIFY(!box.textCursor().hasSelection());
    }

    void textBoxesStoreWindows1252AndShowWhatTheyStore() {
        TextListEdit& box = *window().conditionsPage->mmoCondVars;
        // The text goes in one key event with an unknown key code, since no plain key click gives
        // these characters. The third one, ł, has no place in Windows-1252 and is stored as a
        // question mark, while Ä, € and the no-break space become C4, 80 and A0.
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QStringLiteral(u"Ä€ł\u00A0"), {});
        QCOMPARE(forms().frmConditions.mmoCondVars.Text(), std::string("\xC4\x80?\xA0"));
        // toRawText is needed because toPlainText turns a no-break space into an ordinary one and
        // would hide the difference.
        QCOMPARE(box.document()->toRawText(), QStringLiteral(u"Ä€?\u00A0"));
    }

    void deleteRuleDeletesTheRuleRightClicked() {
        BuildTable(window(), {"Member", "Big order"}, {"Discount"});
        GridView& actions = *table().sgrActions;
        ClickCell(actions, 0, 0);
        // Two conditions give four rules, and each gets its own letter, so the row afterwards
        // tells which rule went.
        for (const char mark : {'A', 'B', 'C', 'D'}) {
            QTest::keyClick(&actions, mark);
            QTest::keyClick(&actions, Qt::Key_Right);
        }
        GridView& conditions = *table().sgrConditions;
        // Rule 1 is clicked first so that the current rule differs from rule 2, which is
        // right-clicked next. Deleting by an outdated current cell would remove B instead of C.
        ClickCell(conditions, 1, 0);
        ClickCell(conditions, 2, 1, Qt::RightButton);
        const QPoint at = conditions.visualRect(conditions.model()->index(1, 2)).center();
        // The simulated right click does not bring a context menu request with it, so one is sent
        // by hand for the middle of the same cell, row 1 and column 2.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                  conditions.viewport()->mapToGlobal(at));
        QApplication::sendEvent(conditions.viewport(), &request);
        // This line is reached with the menu still open, so the page has to show it without
        // waiting for a choice.
        QVERIFY(table().ppmRules->isVisible());
        QCOMPARE(MenuEntries(*table().ppmRules).mid(0, 1), QStringList{"Delete rule"});
        table().Deleterule1->trigger();
        table().ppmRules->close();

        const verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        // The conditions started as YYNN over YNYN. Without column 2, which held N over Y and the
        // mark C, they read YYN over YNN and the marks ABD.
        QCOMPARE(RowText(form.sgrActions, 0), QStringLiteral("ABD"));
        QCOMPARE(RowText(form.sgrConditions, 0), QStringLiteral("YYN"));
        QCOMPARE(RowText(form.sgrConditions, 1), QStringLiteral("YNN"));
        QCOMPARE(conditions.model()->columnCount(), 3);
        QVERIFY(form.Modified());
    }

    void aDoubleClickEditsTheConditionsInAModalWindow() {
        BuildTable(window(), {"A", "B"}, {"act"});
        verilune::ConditionsPage& editor = *window().conditionsPage;
        bool inItsWindow = false;
        QString shown;
        WhenModalOpens([&](QWidget& modal) {
            // The page itself becomes the modal window, so its panel must have the page as its
            // parent while it is open.
            inItsWindow = &modal == &editor && editor.pnlMain()->parentWidget() == &editor &&
                          modal.windowTitle() == QStringLiteral("Condition");
            shown = editor.mmoConditions->toPlainText();
            // The text ends in a line break, so its end is an empty third line and the C typed
            // there becomes a third condition.
            editor.mmoConditions->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor.mmoConditions, QStringLiteral("C"));
            modal.close();
        });
        QTest::mouseDClick(table().mmoConditions2->viewport(), Qt::LeftButton);
        QVERIFY(inItsWindow);
        QCOMPARE(shown, QStringLiteral("A\nB\n"));

        const verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        QCOMPARE(form.mmoConditions2.Text(), std::string("A\r\nB\r\nC"));
        // Three conditions give 2 x 2 x 2 = 8 rules, and both matrices have to grow from 4 to 8
        // together.
        QCOMPARE(form.sgrConditions.ColCount(), 8);
        QCOMPARE(form.sgrActions.ColCount(), 8);
        QVERIFY(form.Modified());
        QCOMPARE(table().mmoConditions2->toPlainText(), QStringLiteral("A\nB\nC"));
        QCOMPARE(table().sgrConditions->model()->columnCount(), 8);
        // Once the editor is closed, the table's panel must be back in the right part of the main
        // window.
        QCOMPARE(table().pnlMain()->parentWidget(), window().pnlRight);
    }

    void aDoubleClickEditsTheActionsInAModalWindow() {
        BuildTable(window(), {"A"}, {"act"});
        QString caption;
        WhenModalOpens([&](QWidget& modal) {
            caption = modal.windowTitle();
            // The cursor is not moved first, so the words land at the start of the text, before
            // "act".
            QTest::keyClicks(window().actionsPage->mmoActionDescs, QStringLiteral("first "));
            modal.close();
        });
        QTest::mouseDClick(table().mmoActions2->viewport(), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Actions"));
        QCOMPARE(forms().frmDecisionTable.mmoActions2.Text(), std::string("first act\r\n\r\n"));
    }

    // The finding's text stays as it was; the rules it names are selected and the first is
    // scrolled into view, and typing marks leaves them selected.
    void checkCompletenessSelectsTheRulesItNames() {
        BuildTable(window(), {"A", "B", "C", "D", "E", "F", "G"}, {"act"});
        verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        // Seven conditions give 128 rules. Only 90 and 100 are left without an action, so the
        // message must name exactly these two.
        for (int rule = 0; rule < 128; ++rule) {
            form.sgrActions.SetCell(rule, 0, rule == 90 || rule == 100 ? "-" : "X");
        }
        QString shown;
        WhenModalOpens([&](QWidget& modal) {
            auto& box = *qobject_cast<verilune::MessageDialog*>(&modal);
            shown = box.text();
            box.okButton()->click();
        });
        window().MainMenu1->CheckCompleteness2->trigger();
        QCOMPARE(shown, QStringLiteral("Table is not complete, check columns 90,100"));
        for (GridView* matrix : {table().sgrConditions, table().sgrActions}) {
            const auto reported = [matrix](int rule) {
                // A selected rule is recognised by its cell having a background of its own; the
                // other cells return no value for that role.
                return matrix->model()->index(0, rule).data(Qt::BackgroundRole).isValid();
            };
            QVERIFY(reported(90) && reported(100));
            QVERIFY(!reported(89) && !reported(91));
            // The cell at the top left corner of the view belongs to the first rule named, so the
            // matrix has scrolled until rule 90 stands at its left edge.
            QCOMPARE(matrix->indexAt(QPoint(1, 1)).column(), 90);
        }
        ClickCell(*table().sgrActions, 90, 0);
        QTest::keyClick(table().sgrActions, 'X');
        QVERIFY(table().sgrActions->model()->index(0, 100).data(Qt::BackgroundRole).isValid());
    }

    void checkConsistencySelectsThePair() {
        BuildTable(window(), {"A"}, {"act"});
        verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        // One condition gives the rules Y and N. Turning the N into Y makes both rules ask for the
        // same case, and an X in rule 0 only makes their actions differ, which is the conflict to
        // be found.
        form.sgrConditions.SetCell(1, 0, "Y");
        form.sgrActions.SetCell(0, 0, "X");
        QString shown;
        WhenModalOpens([&](QWidget& modal) {
            shown = qobject_cast<verilune::MessageDialog*>(&modal)->text();
            modal.close();
        });
        // Despite its name this item runs the consistency check; the completeness check is
        // CheckCompleteness2.
        window().MainMenu1->CheckCompleteness1->trigger();
        QCOMPARE(shown,
                 QStringLiteral(
                     "The table is not consistent, columns 0 and 1 are an impossible combination"));
        QVERIFY(table().sgrConditions->model()->index(0, 1).data(Qt::BackgroundRole).isValid());
    }
};

QTEST_MAIN(PageInputTest)
#include "PageInputTest.moc"
