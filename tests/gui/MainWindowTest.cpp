/*
 * Drives the started program with clicks, keys and menu entries, and compares what is on the
 * screen with the forms behind it. init() starts a new desktop for each test and cleanup() ends it
 * along with any pending modal action, so no table or dialog answer carries over. Tests that need
 * a table call BuildTable, which goes through the pages in the user's order. An answer to a dialog
 * must be given to WhenModalOpens before the entry is triggered, because the trigger returns only
 * when the dialog has closed.
 */
#include <QtTest>

#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolTip>

#include "AboutDialog.h"
#include "ConditionsPage.h"
#include "DescriptionRows.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "MainMenu.h"
#include "MessageDialog.h"
#include "TableEditEntries.h"
#include "TablePage.h"

using verilune::GridView;
using verilune::test::BuildTable;
using verilune::test::ChooseFile;
using verilune::test::ClickCell;
using verilune::test::MenuEntries;
using verilune::test::WhenModalOpens;

namespace {

// The table page's edits at the end of the Edit menu, each with a free access key.
QStringList TableEditEntries() {
    // The letters depend on the entries before these in the Edit menu. Paste finds P taken by
    // Previous finding and a by Reduce all, so it gets s. Action rows finds nothing free before
    // its w. A new entry or a changed caption there can shift them.
    return {"-", "C&opy\tCtrl+C", "Pa&ste\tCtrl+V", "Ru&les", "Condi&tion rows", "Action ro&ws"};
}

} // namespace

// The main window as laid out and shown: its bars, menus and panes, the dialogs of its menus, and
// the matrices' scrolling, rows and rule names.
class MainWindowTest : public verilune::test::WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(desktop_.start()); }
    void cleanup() { desktop_.end(); }

    void theWindowIsLaidOutAsDesigned() {
        QCOMPARE(window().windowTitle(), QStringLiteral("DecisionTable"));
        QCOMPARE(window().size(), QSize(862, 480));
        QVERIFY(!window().windowIcon().isNull());
        QCOMPARE(window().ToolBar1->height(), 29);
        // The tool bar holds no entries, yet it keeps its height as part of the design.
        QVERIFY(window().ToolBar1->actions().isEmpty());
        QCOMPARE(window().StatusBar1->height(), 19);
        QCOMPARE(window().pnlLeft->width(), 144);
        // The three buttons stand 88 pixels apart, 73 for the button and 15 for the gap: 24, 112,
        // 200.
        QCOMPARE(window().bbtConditions->geometry(), QRect(32, 24, 81, 73));
        QCOMPARE(window().bbtActions->geometry(), QRect(32, 112, 81, 73));
        QCOMPARE(window().bbtDecisionTable->geometry(), QRect(32, 200, 81, 73));
    }

    void theMenuBarHoldsEveryEntryInOrder() {
        const verilune::MainMenu& menu = *window().MainMenu1;
        QStringList bar;
        for (const QAction* entry : window().menuBar()->actions()) {
            bar << entry->text();
        }
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Help"}));
        // Entries without an access key of their own get the first free letter.
        QCOMPARE(MenuEntries(*menu.File1),
                 (QStringList{"&New", "&Open\tCtrl+O", "&Save\tCtrl+S", "Save &as\tCtrl+A", "", "-",
                              "E&xit\tCtrl+X", "-", "&Print...\tCtrl+P", "Print pre&view",
                              "Export to P&DF..."}));
        // Undo and Redo at the top, Reduce all and Minimize after Reduce; the table's own
        // entries keep their access keys.
        // The navigation follows, then the table page's edits as a block of their own.
        // Analyse and Add missing rules after Import take no letter from the entries after them.
        QCOMPARE(
            MenuEntries(*menu.Edit1).mid(0, 19),
            (QStringList{"&Undo\tCtrl+Z", "Re&do\tCtrl+Y", "-", "&Check Consistency",
                         "C&heck Completeness", "&Reduce\tCtrl+R", "Reduce &all\tCtrl+Shift+R",
                         "&Minimize", "&Export", "&Import", "Anal&yse\tF7", "Add missing rules",
                         "-", "&Go to rule...\tCtrl+G", "&Find...\tCtrl+F", "Fi&nd next\tF3",
                         "Ne&xt finding\tF8", "&Previous finding\tShift+F8", "&Zoom"}));
        // Show decision tree last, every letter of it taken by then.
        QCOMPARE(MenuEntries(*menu.Edit1).mid(19), TableEditEntries() << "Show decision tree");
        const verilune::TableEditEntries& edits = *window().tableEditEntries;
        // Access keys are counted for each menu alone, so Paste rules can have P although the Edit
        // menu uses it too. Duplicate rule comes after Delete rules and falls back to u.
        QCOMPARE(MenuEntries(*edits.Rules1),
                 (QStringList{"&Paste rules", "&Delete rules", "&Move rule left\tCtrl+Shift+Left",
                              "M&ove rule right\tCtrl+Shift+Right", "D&uplicate rule"}));
        // Both submenus have the same entries apart from the noun, and the letters are the same
        // because they all fall in the words before it.
        for (const QMenu* rows : {edits.ConditionRows1, edits.ActionRows1}) {
            const QString of = rows == edits.ConditionRows1 ? "condition" : "action";
            QCOMPARE(MenuEntries(*rows),
                     (QStringList{"&Insert " + of + u'\u2026', "&Remove " + of,
                                  "&Move " + of + " up", "M&ove " + of + " down"}));
        }
        // In "to JavaScript" the letters t, o and J already belong to html, C and Java, which
        // leaves a.
        QCOMPARE(MenuEntries(*menu.Export1),
                 (QStringList{"&to html", "t&o C", "to &Java", "to &Python", "to J&avaScript",
                              "to &DMN", "to &CSV"}));
        // All three captions begin with the same word, so they take f, r and o from it in turn.
        QCOMPARE(MenuEntries(*menu.Import1),
                 (QStringList{"&from corvale", "f&rom DMN", "fr&om CSV"}));
        QCOMPARE(MenuEntries(*menu.Help1), QStringList{"&About"});
        for (const QAction* entry : menu.shortcutEntries()) {
            // With this context a shortcut works in whichever of the program's windows has the
            // focus, not just in the one that owns the menu.
            QCOMPARE(entry->shortcutContext(), Qt::ApplicationShortcut);
        }
    }

    void theRecentEntriesFollowExitBelowASeparatorOfTheirOwn() {
        verilune::TMRUManager& recent = forms().frmDecisionTableMain.MRUManager1;
        // The ampersand in this name must be doubled in the caption, or the menu would take it for
        // an access key.
        recent.Add("/tables/R&D.dtf");
        recent.Add("/tables/missing.dtf");
        // The list was changed behind the window's back, and the menu shows it only after this
        // call.
        window().refreshViews();
        // Skips the six entries before Exit. The file added last comes first, so missing.dtf is
        // number 1.
        QStringList tail = MenuEntries(*window().MainMenu1->File1).mid(6);
        // Print and the PDF export come after Exit, the recent entries last.
        QCOMPARE(tail, (QStringList{"E&xit\tCtrl+X", "-", "&Print...\tCtrl+P", "Print pre&view",
                                    "Export to P&DF...", "-", "&1 /tables/missing.dtf",
                                    "&2 /tables/R&&D.dtf"}));

        QString error;
        // The lambda may refer to the local string because trigger() does not return before the
        // message is closed.
        WhenModalOpens([&](QWidget& modal) {
            error = qobject_cast<verilune::MessageDialog*>(&modal)->text();
            modal.close();
        });
        // Six entries, then Exit, a separator, Print, the preview, the PDF export and another
        // separator put the first recent file at index 12.
        window().MainMenu1->File1->actions().at(12)->trigger();
        QVERIFY2(error.contains(QStringLiteral("/tables/missing.dtf")), qPrintable(error));
    }

    void showingAPageMovesItsPanelIntoTheRightPane() {
        // A page's panel is a child of the right pane while it is on show and of its own page
        // window otherwise, so its parent tells which page is showing.
        const auto panelParent = [](verilune::PageWindow* page) {
            return page->pnlMain()->parentWidget();
        };
        QCOMPARE(panelParent(window().conditionsPage), window().pnlRight);

        QTest::mouseClick(window().bbtActions, Qt::LeftButton);
        QCOMPARE(panelParent(window().actionsPage), window().pnlRight);
        // The panel that was on show has to go back to its page, or two panels would share the
        // pane.
        QCOMPARE(panelParent(window().conditionsPage), window().conditionsPage);
        QVERIFY(window().actionsPage->pnlMain()->isVisible());

        QTest::mouseClick(window().bbtDecisionTable, Qt::LeftButton);
        QCOMPARE(panelParent(window().tablePage), window().pnlRight);
        QCOMPARE(panelParent(window().actionsPage), window().actionsPage);
        // While the table is on show, none of the three page buttons can be pressed.
        QVERIFY(!window().bbtConditions->isEnabled());
        QVERIFY(!window().bbtActions->isEnabled());
        QVERIFY(!window().bbtDecisionTable->isEnabled());
    }

    void rightClickingTheMenuBarOffersNoPopUp() {
        QMenuBar& bar = *window().menuBar();
        // A point five pixels from the right end lies past the three menus, so the request meets
        // the bare bar and not an entry.
        const QPoint empty(bar.width() - 5, bar.height() / 2);
        QContextMenuEvent request(QContextMenuEvent::Mouse, empty, bar.mapToGlobal(empty));
        QApplication::sendEvent(&bar, &request);
        QWidget* popUp = QApplication::activePopupWidget();
        // Closed before the check, since a failing check returns at once and would leave the
        // pop-up open.
        if (popUp != nullptr) {
            popUp->close();
        }
        QVERIFY(popUp == nullptr);
        // The pop-up that QMainWindow offers by default can hide tool bars, so the bar must still
        // be there.
        QVERIFY(window().ToolBar1->isVisible());
    }

    void theAboutBoxClosesWithOkButNotWithEscape() {
        QString product;
        bool escapeKeptIt = false;
        WhenModalOpens([&](QWidget& modal) {
            QCOMPARE(modal.windowTitle(), QStringLiteral("About"));
            QCOMPARE(modal.size(), QSize(371, 448));
            // Equal smallest and largest sizes mean that the user cannot resize the box.
            QCOMPARE(modal.minimumSize(), modal.maximumSize());
            // Joins the labels with a bar, so the search below also proves that the product's
            // label begins there and the version's comes directly after it.
            for (const QLabel* label : modal.findChildren<QLabel*>()) {
                product += label->text() + u'|';
            }
            QTest::keyClick(&modal, Qt::Key_Escape);
            // Noted before Return closes the box, and checked once the trigger has returned.
            escapeKeptIt = modal.isVisible();
            QTest::keyClick(&modal, Qt::Key_Return);
        });
        window().MainMenu1->About1->trigger();
        QVERIFY(escapeKeptIt);
        QVERIFY2(product.contains(QStringLiteral("|Product Name : Verilune|Version : ")),
                 qPrintable(product));
        QVERIFY(!window().aboutBox->isVisible());
    }

    // The export's dialog takes a new name and asks before it replaces a file.
    void theExportAsksBeforeReplacingAFile() {
        QTemporaryDir folder;
        const QString existing = folder.filePath(QStringLiteral("table.dtf"));
        {
            // The file lives in a block of its own, so that it is closed and its text written out
            // before the dialog looks at it.
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's table");
        }
        bool saveDialog = false;
        QString question;
        WhenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            QVERIFY(dialog != nullptr);
            // The dialog must be one for saving, and its own question about replacing a file must
            // not be switched off.
            saveDialog = dialog->acceptMode() == QFileDialog::AcceptSave &&
                         !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            ChooseFile(*dialog, existing);
            // Registered before accept() runs, because accept() blocks in the question box. The
            // outer action's timer has already stopped, so it cannot take the box for its own.
            WhenModalOpens([&](QWidget& box) {
                question = qobject_cast<QMessageBox*>(&box)->text();
                qobject_cast<QMessageBox*>(&box)->button(QMessageBox::No)->click();
            });
            // The dialog's own accept, as its Save button runs it, asks about the existing file.
            QMetaObject::invokeMethod(dialog, "accept");
            // Answering No leads back to the file dialog. Closing it ends the modal loop, so that
            // the trigger below can return.
            dialog->reject();
        });
        window().MainMenu1->tohtml1->trigger();
        QVERIFY(saveDialog);
        QVERIFY2(question.contains(QStringLiteral("replace")), qPrintable(question));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The answer was No, so the file must still hold its old text.
        QCOMPARE(file.readAll(), QByteArray("the user's table"));
    }

    void theTwoMatricesScrollSideways() {
        // Six conditions make 64 rules, enough columns to scroll to 30.
        BuildTable(window(), {"a", "b", "c", "d", "e", "f"}, {"act"});
        QScrollBar& conditions = *table().sgrConditions->horizontalScrollBar();
        QScrollBar& actions = *table().sgrActions->horizontalScrollBar();
        const verilune::TfrmDecisionTable& form = forms().frmDecisionTable;

        // Moving either bar has to carry the other one along and store the new first column in the
        // form's grids.
        actions.setValue(10);
        QCOMPARE(conditions.value(), 10);
        QCOMPARE(form.sgrConditions.LeftCol(), 10);
        conditions.setValue(20);
        QCOMPARE(actions.value(), 20);
        QCOMPARE(form.sgrActions.LeftCol(), 20);

        // The condition matrix moves when its thumb is released, the action matrix at once.
        conditions.setSliderDown(true);
        conditions.setSliderPosition(30);
        QCOMPARE(actions.value(), 20);
        conditions.setSliderDown(false);
        QCOMPARE(actions.value(), 30);
        actions.setSliderDown(true);
        actions.setSliderPosition(5);
        QCOMPARE(conditions.value(), 5);
        // Lets go of the thumb, so that the checks below do not run in the middle of a drag.
        actions.setSliderDown(false);

        // Up and down, each matrix goes its own way.
        table().sgrConditions->verticalScrollBar()->setValue(2);
        QCOMPARE(table().sgrActions->verticalScrollBar()->value(), 0);
    }

    void cellsAndTheStatusBarNameTheRule() {
        // Three conditions give 8 rules. They are numbered from 0, so column 5 is "Rule 5 of 8"
        // and the last one is rule 7.
        BuildTable(window(), {"A", "B", "C"}, {"act"});
        GridView& actions = *table().sgrActions;
        QCOMPARE(actions.model()->index(0, 5).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Rule 5"));
        ClickCell(actions, 5, 0);
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 5 of 8"));
        // The status bar follows the keyboard as well as the mouse, and below it follows the
        // condition matrix too.
        QTest::keyClick(&actions, Qt::Key_Right);
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 6 of 8"));
        ClickCell(*table().sgrConditions, 2, 1);
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 2 of 8"));

        // The pointer resting on a cell: its rule above the matrix's hint.
        const QPoint at = actions.visualRect(actions.model()->index(0, 3)).center();
        // The event needs the point twice, in the viewport's coordinates to find the cell and in
        // the screen's to place the tip.
        QHelpEvent help(QEvent::ToolTip, at, actions.viewport()->mapToGlobal(at));
        QApplication::sendEvent(actions.viewport(), &help);
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Rule 3\nEnter X if the action")),
                 qPrintable(QToolTip::text()));
        // The tip's text belongs to the application and not to the window, so it is taken down
        // here.
        QToolTip::hideText();
    }

    // Line r of a description box stands level with row r of its matrix, also where a long
    // description wraps and after the matrix has scrolled down.
    void descriptionLinesFaceTheirRows() {
        QStringList actions;
        // Thirty rows are more than the action matrix shows at once, so it can be scrolled down to
        // row 10 later.
        for (int i = 0; i < 30; ++i) {
            actions << QStringLiteral("Action %1").arg(i);
        }
        actions[2] = QStringLiteral("An action whose description is far too long to be shown on "
                                    "one line of its box");
        BuildTable(window(), {"A", "B"}, actions);
        // Box and matrix have viewports of their own, so the tops are compared in screen
        // coordinates. The heights are compared too, because a wrapped line must stretch its row
        // by the same amount.
        const auto faceTheirRows = [](const verilune::DescriptionRows& box, const GridView& matrix,
                                      int first, int last) {
            for (int row = first; row <= last; ++row) {
                const QRect line = box.lineRect(row);
                const QRect cell = matrix.visualRect(matrix.model()->index(row, 0));
                QCOMPARE(box.viewport()->mapToGlobal(line.topLeft()).y(),
                         matrix.viewport()->mapToGlobal(cell.topLeft()).y());
                QCOMPARE(line.height(), matrix.rowHeight(row));
            }
        };
        faceTheirRows(*table().mmoConditions2, *table().sgrConditions, 0, 1);
        faceTheirRows(*table().mmoActions2, *table().sgrActions, 0, 5);
        // Proves that the long text really wrapped. If it had not, all rows would be of one height
        // and the comparison above would say nothing about wrapping.
        QVERIFY(table().sgrActions->rowHeight(2) > table().sgrActions->rowHeight(1));
        QCOMPARE(table().sgrActions->rowHeight(1), GridView::RowHeight);

        // The vertical bar counts rows, so 10 puts row 10 at the top, where rowAt(1) finds it one
        // pixel down.
        table().sgrActions->verticalScrollBar()->setValue(10);
        QCOMPARE(table().sgrActions->rowAt(1), 10);
        faceTheirRows(*table().mmoActions2, *table().sgrActions, 10, 15);
    }

    void atItsSmallestBothMatricesStayInView() {
        BuildTable(window(), {"A", "B"}, {"act", "other"});
        // Asks for less than the window's minimum. Qt holds a window to its minimum size, so it
        // must end up larger than asked both ways.
        window().resize(300, 200);
        // Lets the layouts settle before the matrices are measured.
        QApplication::processEvents();
        QVERIFY(window().width() > 300 && window().height() > 200);
        for (GridView* matrix : {table().sgrConditions, table().sgrActions}) {
            // The viewport's rectangle in the window's coordinates. Being inside the window is not
            // enough, so the next checks also ask for room for two columns and two rows.
            const QRect inWindow(matrix->viewport()->mapTo(&window(), QPoint(0, 0)),
                                 matrix->viewport()->size());
            QVERIFY(window().rect().contains(inWindow));
            QVERIFY(inWindow.width() >= 2 * GridView::ColumnWidth);
            QVERIFY(inWindow.height() >= 2 * GridView::RowHeight);
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
