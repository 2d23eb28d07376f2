// The table page's edits in the real window on an X server: the system clipboard's text and
// HTML flavours, a pasted block and its refusals, fill, rules by keyboard, the keyboard's pop-up
// menu and Escape in the editors.
#include <QtTest>

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <QPushButton>

#include "ActionsPage.h"
#include "ConditionsPage.h"
#include "DescriptionRows.h"
#include "Desktop.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "MainMenu.h"
#include "MessageDialog.h"
#include "TableEditEntries.h"
#include "TablePage.h"
#include "TextListEdit.h"

using verilune::GridView;
using verilune::test::ClickCell;
using verilune::test::RowText;
using verilune::test::TypeLines;
using verilune::test::WhenModalOpens;

// Each test starts from the table that buildTable types in and acts on it through mouse, keys and
// menu entries. Results are mostly read from form(), the state behind the window, while table()
// gives the widgets that receive the input. RowText gives one row as a string with one character
// per rule, and columns and rows count from 0.
class TableEditTest : public verilune::test::WindowTest {
    Q_OBJECT

private:
    verilune::TfrmDecisionTable& form() { return forms().frmDecisionTable; }
    GridView& actions() { return *table().sgrActions; }

    // Two conditions and two actions, the marks typed rule by rule: action 0 "X-X-",
    // action 1 "-XX-".
    void buildTable() {
        TypeLines(*window().conditionsPage->mmoConditions, {"Member", "Big order"});
        QTest::mouseClick(window().bbtActions, Qt::LeftButton);
        TypeLines(*window().actionsPage->mmoActionDescs, {"Discount"});
        // "Gift" is typed with no Return after it and still becomes the second action, as the
        // check of row 1 at the end shows.
        QTest::keyClicks(window().actionsPage->mmoActionDescs, "Gift");
        QTest::mouseClick(window().bbtDecisionTable, Qt::LeftButton);
        ClickCell(actions(), 0, 0);
        for (const char* row : {"X-X-", "-XX-"}) {
            for (int col = 0; col < 4; ++col) {
                // The target row is chosen by comparing the text, so the two mark strings must
                // differ. Each cell is clicked before its key, so the result does not depend on
                // where the selection goes after a mark.
                ClickCell(actions(), col, row == std::string("X-X-") ? 0 : 1);
                QTest::keyClick(&actions(), row[col]);
            }
        }
        // These checks run within init, so if the typing goes wrong QtTest reports it there and
        // does not run the test itself.
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("X-X-"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("-XX-"));
    }

    // Pastes with the key at the cell of the matrix and returns the message of the error box
    // it shows, if any.
    QString pasteAt(int col, int row, const QString& text, GridView* matrix = nullptr,
                    Qt::Key key = Qt::Key_V,
                    Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        matrix = matrix != nullptr ? matrix : &actions();
        // The window's keys reach it only while it is active, which an error box interrupts.
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window())) {
            // No error box says this, so the caller's QCOMPARE fails and prints the real reason.
            return QStringLiteral("(the window never became active)");
        }
        QApplication::clipboard()->setText(text);
        ClickCell(*matrix, col, row);
        QString message;
        // Registered before the key is sent, because the box opens and has to be closed again
        // while keyClick is still running.
        WhenModalOpens([&message](QWidget& modal) {
            message = qobject_cast<verilune::MessageDialog*>(&modal)->text();
            modal.close();
        });
        QTest::keyClick(matrix, key, modifiers);
        // When the paste succeeds no box opens and the handler is still waiting. It holds a
        // reference to message, so it must be dropped before this function returns, or a later box
        // would write to a variable that is gone.
        verilune::test::CancelPendingModalActions();
        return message;
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            // A skip in initTestCase skips every test of the class, so on another platform nothing
            // here is run.
            QSKIP("needs an X server: run through CTest, which starts Xvfb");
        }
    }

    void init() {
        QVERIFY(desktop_.start());
        buildTable();
    }

    void cleanup() { desktop_.end(); }

    void copyPutsTheCellsOnTheSystemClipboardAsTextAndHtml() {
        ClickCell(actions(), 1, 0);
        // Shift with the arrows extends the selection from rule 1, action 0 to rules 1 and 2 of
        // both actions. These hold "-", "X" in the first row and "X", "X" in the second, which
        // gives the text and the HTML below.
        QTest::keyClick(&actions(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&actions(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&actions(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        QCOMPARE(copied->text(), QStringLiteral("-\tX\r\nX\tX\r\n"));
        QCOMPARE(copied->html(), QStringLiteral("<table>\r\n<tr><td>-</td><td>X</td></tr>\r\n"
                                                "<tr><td>X</td><td>X</td></tr>\r\n</table>\r\n"));
        // Ctrl+Insert copies too, here from the condition matrix.
        ClickCell(*table().sgrConditions, 0, 1);
        QTest::keyClick(table().sgrConditions, Qt::Key_Insert, Qt::ControlModifier);
        // A single cell gets a line end as well, so one copied cell still reads as one full row.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Y\r\n"));
    }

    void aBlockFromTheClipboardPastesAtTheCurrentCellAndUndoes() {
        // The block is two by two and lands on rules 2 and 3. Row 0 gets "x" and "X" with their
        // case kept, and in row 1 the blank cell clears the "X" at rule 2. Lines ending in a bare
        // "\n" are accepted, although copying writes "\r\n".
        QCOMPARE(pasteAt(2, 0, QStringLiteral("x\tX\n\t-\n")), QString());
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("X-xX"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("-X--"));
        QCOMPARE(window().MainMenu1->Undo1->text(), QStringLiteral("&Undo Paste"));
        // One undo takes back the whole block, both rows together.
        window().MainMenu1->Undo1->trigger();
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("X-X-"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("-XX-"));
    }

    void aBadBlockIsRefusedWithItsFirstBadCellAndChangesNothing() {
        struct Refusal {
            int col;
            int row;
            QString text;
            QString message;
        };
        const QList<Refusal> refusals = {
            {0, 0, "X\tQ\n",
             "Nothing was pasted: the cell for rule 1, action 0 holds \"Q\", and a mark is X, x, "
             "- or blank."},
            {2, 0, "X\tX\tX\n",
             "Nothing was pasted: the block runs past the last rule, 3; its cell for rule 4, "
             "action 0 has no place."},
            {0, 1, "X\nX\n",
             "Nothing was pasted: the block runs past the last action, 1; its cell for rule 0, "
             "action 2 has no place."},
            {0, 0, "X\tX\nX\n",
             "Nothing was pasted: the block is not rectangular; its line 2 has fewer cells than "
             "its first (rule 1, action 1)."},
        };
        for (const Refusal& refusal : refusals) {
            QCOMPARE(pasteAt(refusal.col, refusal.row, refusal.text), refusal.message);
            // Checked after every refusal, which also means that each case starts from the same
            // untouched table. In the first case the valid "X" before the bad cell must not be
            // written either.
            QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("X-X-"));
            QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("-XX-"));
        }
        // The newest undo step is still the typing from buildTable, so a refused paste leaves no
        // step of its own.
        QCOMPARE(window().MainMenu1->Undo1->text(), QStringLiteral("&Undo typing"));
        // The condition matrix cannot be pasted into, here with Shift+Insert.
        QCOMPARE(pasteAt(0, 0, QStringLiteral("X"), table().sgrConditions, Qt::Key_Insert,
                         Qt::ShiftModifier),
                 QStringLiteral("Nothing was pasted: the condition matrix cannot be edited; "
                                "paste into the action matrix."));
    }

    void aMarkTypedOverARangeFillsItAndDeleteClearsIt() {
        ClickCell(actions(), 0, 0);
        // Two steps right and one down select rules 0 to 2 in both actions, so the fill turns each
        // row into "XXX-" and leaves rule 3 alone.
        QTest::keyClick(&actions(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&actions(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&actions(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&actions(), 'X');
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("XXX-"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("XXX-"));
        QCOMPARE(window().MainMenu1->Undo1->text(), QStringLiteral("&Undo fill"));
        // The range is still selected after the fill, so Delete clears the same six cells without
        // a new selection.
        QTest::keyClick(&actions(), Qt::Key_Delete);
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("----"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("----"));
        // One cell selected: the mark goes to it alone, as ever.
        ClickCell(actions(), 3, 1);
        // "Q" is accepted when typed into one cell, while a pasted block that contains it is
        // refused.
        QTest::keyClick(&actions(), 'Q');
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("---Q"));
    }

    void rulesMoveByKeyboardAndTheBlockStaysSelected() {
        ClickCell(actions(), 0, 0);
        // Ctrl+Space selects the whole of rule 0, and each Ctrl+Shift+Right then moves it one
        // place to the right. After two moves the old rules stand in the order 1, 2, 0, 3, so the
        // first condition's "YYNN" reads "YNYN" and the second's "YNYN" reads "NYYN".
        QTest::keyClick(&actions(), Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(&actions(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&actions(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("-XX-"));
        QCOMPARE(RowText(form().sgrConditions, 0), QStringLiteral("YNYN"));
        QCOMPARE(RowText(form().sgrConditions, 1), QStringLiteral("NYYN"));
        // The selection travels with the rule, which is what lets the second key press move the
        // same rule on.
        QCOMPARE(actions().selectedArea().left, 2);
        // Every key press is an undo step of its own, so this goes back to the order 1, 0, 2, 3.
        // The second condition reads "NYYN" both before and after, so it is the action row that
        // shows the step was undone.
        window().MainMenu1->Undo1->trigger();
        QCOMPARE(RowText(form().sgrConditions, 1), QStringLiteral("NYYN"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("X-X-"));
    }

    void theKeyboardOpensTheRulesMenuNamingTheRule() {
        ClickCell(*table().sgrConditions, 2, 0);
        QTest::keyClick(table().sgrConditions, Qt::Key_F10, Qt::ShiftModifier);
        // The menu may become visible only after some events have been handled, so the check is
        // repeated until it does or the time runs out.
        QTRY_VERIFY(table().ppmRules->isVisible());
        // The rule is named by its index from 0, so the third column is "Rule 2", while the 4 is
        // the number of rules.
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 2 of 4"));
        table().ppmRules->close();
    }

    void wholeRulesCopiedPasteAsRulesAfterTheCurrentOne() {
        // Part of a rule is no rule to paste.
        ClickCell(*table().sgrConditions, 1, 0);
        QTest::keyClick(table().sgrConditions, Qt::Key_C, Qt::ControlModifier);
        // The entry depends on what was copied: one cell leaves it disabled, and a whole rule
        // enables it further down.
        QVERIFY(!window().tableEditEntries->PasteRules1->isEnabled());
        ClickCell(*table().sgrConditions, 1, 0);
        // A double-click on a cell of the condition matrix selects its whole rule, here rule 1,
        // with its conditions and its actions.
        QTest::mouseDClick(
            table().sgrConditions->viewport(), Qt::LeftButton, {},
            table()
                .sgrConditions->visualRect(table().sgrConditions->model()->index(0, 1))
                .center());
        QTest::keyClick(table().sgrConditions, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(window().tableEditEntries->PasteRules1->isEnabled());
        ClickCell(actions(), 3, 0);
        // The current cell is in rule 3, so the copy of rule 1 becomes rule 4. Its answers "Y" and
        // "N" and its marks "-" and "X" are the last characters of the four rows below.
        window().tableEditEntries->PasteRules1->trigger();
        QCOMPARE(RowText(form().sgrConditions, 0), QStringLiteral("YYNNY"));
        QCOMPARE(RowText(form().sgrConditions, 1), QStringLiteral("YNYNN"));
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("X-X--"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("-XX-X"));
    }

    void theDescriptionBoxesPopUpMenuMovesTheClickedLineWithItsVariable() {
        // Variables pair with conditions by line number: "member" belongs to "Member" and "big" to
        // "Big order". The move has to swap both lists, or each condition would end up with the
        // other's variable.
        desktop_->forms.frmConditions.mmoCondVars.SetText("member\r\nbig");
        verilune::DescriptionRows& box = *table().mmoConditions2;
        const QPoint first = box.lineRect(0).center();
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(box.selectedLine(), 0);
        // The request is built by hand and sent straight to the viewport, with the clicked point
        // in both local and screen coordinates, so that the menu opens for the line under the
        // mouse.
        QContextMenuEvent request(QContextMenuEvent::Mouse, first,
                                  box.viewport()->mapToGlobal(first));
        QApplication::sendEvent(box.viewport(), &request);
        QMenu* menu = box.findChild<QMenu*>();
        QVERIFY(menu != nullptr);
        QTRY_VERIFY(menu->isVisible());
        window().tableEditEntries->MoveConditionDown1->trigger();
        menu->close();
        QCOMPARE(QString::fromStdString(form().mmoConditions2.Text()),
                 QStringLiteral("Big order\r\nMember\r\n"));
        QCOMPARE(QString::fromStdString(desktop_->forms.frmConditions.mmoCondVars.Text()),
                 QStringLiteral("big\r\nmember"));
        // The answers move with their condition, so the first row now holds what was the second,
        // "YNYN". The rules keep their order, which is why the actions are unchanged.
        QCOMPARE(RowText(form().sgrConditions, 0), QStringLiteral("YNYN"));
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("X-X-"));
        QCOMPARE(box.selectedLine(), 1);
        QCOMPARE(window().MainMenu1->Undo1->text(), QStringLiteral("&Undo Move condition down"));
    }

    void insertConditionAsksForItsTextsAndSplitsEveryRule() {
        // Selecting the second line decides the place: the new condition goes in after it, as the
        // third.
        QTest::mouseClick(table().mmoConditions2->viewport(), Qt::LeftButton, {},
                          table().mmoConditions2->lineRect(1).center());
        // The command opens two dialogs in turn, for the description and then for the variable.
        // One handler is registered for each, in the order in which the dialogs appear.
        for (const char* text : {"Weekend", "IsWeekend"}) {
            WhenModalOpens([text](QWidget& dialog) {
                QLineEdit* field = dialog.findChild<QLineEdit*>();
                field->setText(QString::fromLatin1(text));
                QTest::keyClick(field, Qt::Key_Return);
            });
        }
        window().tableEditEntries->InsertCondition1->trigger();
        QCOMPARE(QString::fromStdString(form().mmoConditions2.Text()),
                 QStringLiteral("Member\r\nBig order\r\nWeekend\r\n"));
        // Each of the 4 rules is split into a "Y" and an "N" rule side by side, which makes 8.
        // Both halves keep the marks of the old rule, so "X-X-" becomes "XX--XX--".
        QCOMPARE(RowText(form().sgrConditions, 2), QStringLiteral("YNYNYNYN"));
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("XX--XX--"));
        QCOMPARE(RowText(form().sgrActions, 1), QStringLiteral("--XXXX--"));
    }

    void aTextBoxKeepsItsOwnCopyAndPaste() {
        QApplication::clipboard()->setText(QStringLiteral("table"));
        // The double-click at the end opens the conditions editor, and this handler then runs
        // inside it, so everything in it happens before that click returns.
        WhenModalOpens([this](QWidget& modal) {
            QPlainTextEdit* box = window().conditionsPage->mmoConditions;
            box->setFocus();
            box->moveCursor(QTextCursor::End);
            QTest::keyClicks(box, "Weekday");
            // The text typed at the end stands on a line of its own, so Shift+Home selects
            // "Weekday" and nothing before it.
            QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // Escape drops what was typed and pasted, so the table is left as it was.
            QTest::keyClick(&modal, Qt::Key_Escape);
        });
        QTest::mouseDClick(table().mmoConditions2->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Weekday"));
        // Had the grid taken the copy or paste keys instead of the text box, the clipboard or this
        // row would differ.
        QCOMPARE(RowText(form().sgrActions, 0), QStringLiteral("X-X-"));
    }

    void aRefusedEditStaysOpenWithItsTextAndShowsWhy() {
        QString message;
        QString keptText;
        // The handlers are nested because the error box opens on top of the editor. The locals
        // they capture by reference stay alive, since the double-click that opens the editor does
        // not return until it is closed.
        WhenModalOpens([&](QWidget& editor) {
            QPlainTextEdit* box = window().conditionsPage->mmoConditions;
            QString lines;
            // Makes the 21 lines "C0" to "C20", one more than the 20 conditions a table can have.
            for (int i = 0; i < 21; ++i) {
                lines += QStringLiteral("C%1\n").arg(i);
            }
            box->setPlainText(lines);
            QWidget* const open = &editor;
            // Has to be registered before the editor is asked to close, since that is when the
            // text is checked and the error box appears.
            WhenModalOpens([&message, &keptText, box, open](QWidget& errorBox) {
                message = qobject_cast<verilune::MessageDialog*>(&errorBox)->text();
                errorBox.close();
                // Still open, with what was typed; three conditions go through.
                QTimer::singleShot(0, open, [&keptText, box, open] {
                    // Runs from the event loop once the error box has closed, with the editor as
                    // its context, so it would not run at all if the editor had been destroyed.
                    keptText = box->toPlainText();
                    box->setPlainText(QStringLiteral("A\nB\nC"));
                    // This second close is accepted, which ends the editor and lets the
                    // double-click return.
                    open->close();
                });
            });
            editor.close();
        });
        QTest::mouseDClick(table().mmoConditions2->viewport(), Qt::LeftButton);
        QCOMPARE(message, QStringLiteral("A decision table can have at most 20 conditions."));
        QVERIFY2(keptText.startsWith(QStringLiteral("C0\nC1\n")), qPrintable(keptText));
        // Three conditions give 2 x 2 x 2 = 8 rules, so the corrected text was taken over and the
        // refused one was not.
        QCOMPARE(form().sgrConditions.ColCount(), 8);
    }

    void escapeInTheConditionsEditorCancelsTheEdit() {
        const QString before = RowText(form().sgrActions, 0);
        WhenModalOpens([this](QWidget& modal) {
            // "Third" would make a third condition and so 8 rules if the edit were applied. The
            // unchanged text and the 4 columns below show that it was not.
            QTest::keyClicks(window().conditionsPage->mmoConditions, "Third");
            QTest::keyClick(&modal, Qt::Key_Escape);
        });
        QTest::mouseDClick(table().mmoConditions2->viewport(), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(form().mmoConditions2.Text()),
                 QStringLiteral("Member\r\nBig order\r\n"));
        QCOMPARE(form().sgrConditions.ColCount(), 4);
        QCOMPARE(RowText(form().sgrActions, 0), before);
        // A cancelled edit adds no undo step, so the typing from buildTable is still the newest
        // one.
        QCOMPARE(window().MainMenu1->Undo1->text(), QStringLiteral("&Undo typing"));
    }
};

QTEST_MAIN(TableEditTest)
#include "TableEditTest.moc"
