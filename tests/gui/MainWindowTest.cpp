#include <QtTest>

#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolTip>
#include <csignal>

#include "AboutDialog.h"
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
#include "TerminationSignals.h"
#include "TextListEdit.h"

using verilune::Desktop;
using verilune::GridView;
using verilune::TextListEdit;
using verilune::test::ChooseFile;
using verilune::test::WhenModalOpens;

namespace {

// A menu as the user sees it: one line per entry, "-" for a separator, the shortcut after a tab.
QStringList Entries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* entry : menu.actions()) {
        if (entry->isSeparator()) {
            entries << QStringLiteral("-");
        } else if (entry->shortcut().isEmpty()) {
            entries << entry->text();
        } else {
            entries << entry->text() + u'\t' + entry->shortcut().toString();
        }
    }
    return entries;
}

// The table page's edits at the end of the Edit menu, each with a free access key.
QStringList TableEditEntries() {
    return {"-", "C&opy\tCtrl+C", "Pa&ste\tCtrl+V", "Ru&les", "Condi&tion rows", "Action ro&ws"};
}

void TypeLines(QWidget& box, const QStringList& lines) {
    for (const QString& line : lines) {
        QTest::keyClicks(&box, line);
        QTest::keyClick(&box, Qt::Key_Return);
    }
}

void ClickCell(GridView& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    const QModelIndex cell = grid.model()->index(row, col);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), button, {}, grid.visualRect(cell).center());
}

QString RowText(const verilune::StringGrid& grid, int row) {
    QString text;
    for (int col = 0; col < grid.ColCount(); ++col) {
        text += QString::fromStdString(grid.Cell(col, row));
    }
    return text;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<verilune::test::TemporarySettings> settings_;
    std::unique_ptr<Desktop> desktop_;

    verilune::MainWindow& window() { return desktop_->window; }
    verilune::Forms& forms() { return desktop_->forms; }
    verilune::TablePage& table() { return *window().tablePage; }

    void startDesktop() {
        desktop_ = std::make_unique<Desktop>();
        window().show();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    QString recoveryFile() {
        return QString::fromStdString(verilune::QtPlatform().RecoveryFileName());
    }

    // Every recovery file and lock of earlier windows, so that a run that failed midway (its
    // own recovery-2.dtf left behind) does not shift the names the next run's windows take.
    void removeRecoveryFiles() {
        QDir folder(QFileInfo(recoveryFile()).path());
        for (const QString& name : folder.entryList({QStringLiteral("recovery*")},
                                                    QDir::Files | QDir::System | QDir::Hidden))
            folder.remove(name);
    }

    // Types the descriptions on their pages and presses DecisionTable.
    void buildTable(const QStringList& conditions, const QStringList& actions) {
        TypeLines(*window().conditionsPage->mmoConditions, conditions);
        QTest::mouseClick(window().bbtActions, Qt::LeftButton);
        TypeLines(*window().actionsPage->mmoActionDescs, actions);
        QTest::mouseClick(window().bbtDecisionTable, Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        settings_ = std::make_unique<verilune::test::TemporarySettings>();
        // The recovery file goes to a data folder for tests, never the user's.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() {
        removeRecoveryFiles();
        startDesktop();
    }

    void cleanup() {
        verilune::test::CancelPendingModalActions();
        desktop_.reset();
        removeRecoveryFiles();
    }

    void theWindowIsLaidOutAsDesigned() {
        QCOMPARE(window().windowTitle(), QStringLiteral("DecisionTable"));
        QCOMPARE(window().size(), QSize(862, 480));
        QVERIFY(!window().windowIcon().isNull());
        QCOMPARE(window().ToolBar1->height(), 29);
        QVERIFY(window().ToolBar1->actions().isEmpty());
        QCOMPARE(window().StatusBar1->height(), 19);
        QCOMPARE(window().pnlLeft->width(), 144);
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
        QCOMPARE(Entries(*menu.File1),
                 (QStringList{"&New", "&Open\tCtrl+O", "&Save\tCtrl+S", "Save &as\tCtrl+A", "", "-",
                              "E&xit\tCtrl+X", "-", "&Print...\tCtrl+P", "Print pre&view",
                              "Export to P&DF..."}));
        // Undo and Redo at the top, Reduce all and Minimize after Reduce; the table's own
        // entries keep their access keys.
        // The navigation follows, then the table page's edits as a block of their own.
        // Analyse and Add missing rules after Import take no letter from the entries after them.
        QCOMPARE(
            Entries(*menu.Edit1).mid(0, 19),
            (QStringList{"&Undo\tCtrl+Z", "Re&do\tCtrl+Y", "-", "&Check Consistency",
                         "C&heck Completeness", "&Reduce\tCtrl+R", "Reduce &all\tCtrl+Shift+R",
                         "&Minimize", "&Export", "&Import", "Anal&yse\tF7", "Add missing rules",
                         "-", "&Go to rule...\tCtrl+G", "&Find...\tCtrl+F", "Fi&nd next\tF3",
                         "Ne&xt finding\tF8", "&Previous finding\tShift+F8", "&Zoom"}));
        // Show decision tree last, every letter of it taken by then.
        QCOMPARE(Entries(*menu.Edit1).mid(19), TableEditEntries() << "Show decision tree");
        const verilune::TableEditEntries& edits = *window().tableEditEntries;
        QCOMPARE(Entries(*edits.Rules1),
                 (QStringList{"&Paste rules", "&Delete rules", "&Move rule left\tCtrl+Shift+Left",
                              "M&ove rule right\tCtrl+Shift+Right", "D&uplicate rule"}));
        for (const QMenu* rows : {edits.ConditionRows1, edits.ActionRows1}) {
            const QString of = rows == edits.ConditionRows1 ? "condition" : "action";
            QCOMPARE(Entries(*rows), (QStringList{"&Insert " + of + u'\u2026', "&Remove " + of,
                                                  "&Move " + of + " up", "M&ove " + of + " down"}));
        }
        QCOMPARE(Entries(*menu.Export1), (QStringList{"&to html", "t&o C", "to &Java", "to &Python",
                                                      "to J&avaScript", "to &DMN", "to &CSV"}));
        QCOMPARE(Entries(*menu.Import1), (QStringList{"&from corvale", "f&rom DMN", "fr&om CSV"}));
        QCOMPARE(Entries(*menu.Help1), QStringList{"&About"});
        for (const QAction* entry : menu.shortcutEntries()) {
            QCOMPARE(entry->shortcutContext(), Qt::ApplicationShortcut);
        }
    }

    void theRecentEntriesFollowExitBelowASeparatorOfTheirOwn() {
        verilune::TMRUManager& recent = forms().frmDecisionTableMain.MRUManager1;
        recent.Add("/tables/R&D.dtf");
        recent.Add("/tables/missing.dtf");
        window().refreshViews();
        QStringList tail = Entries(*window().MainMenu1->File1).mid(6);
        // Print and the PDF export come after Exit, the recent entries last.
        QCOMPARE(tail, (QStringList{"E&xit\tCtrl+X", "-", "&Print...\tCtrl+P", "Print pre&view",
                                    "Export to P&DF...", "-", "&1 /tables/missing.dtf",
                                    "&2 /tables/R&&D.dtf"}));

        QString error;
        WhenModalOpens([&](QWidget& modal) {
            error = qobject_cast<verilune::MessageDialog*>(&modal)->text();
            modal.close();
        });
        window().MainMenu1->File1->actions().at(12)->trigger();
        QVERIFY2(error.contains(QStringLiteral("/tables/missing.dtf")), qPrintable(error));
    }

    void showingAPageMovesItsPanelIntoTheRightPane() {
        const auto panelParent = [](verilune::PageWindow* page) {
            return page->pnlMain()->parentWidget();
        };
        QCOMPARE(panelParent(window().conditionsPage), window().pnlRight);

        QTest::mouseClick(window().bbtActions, Qt::LeftButton);
        QCOMPARE(panelParent(window().actionsPage), window().pnlRight);
        QCOMPARE(panelParent(window().conditionsPage), window().conditionsPage);
        QVERIFY(window().actionsPage->pnlMain()->isVisible());

        QTest::mouseClick(window().bbtDecisionTable, Qt::LeftButton);
        QCOMPARE(panelParent(window().tablePage), window().pnlRight);
        QCOMPARE(panelParent(window().actionsPage), window().actionsPage);
        QVERIFY(!window().bbtConditions->isEnabled());
        QVERIFY(!window().bbtActions->isEnabled());
        QVERIFY(!window().bbtDecisionTable->isEnabled());
    }

    void undoAndRedoTakeBackAMarkAndNameIt() {
        buildTable({"Member"}, {"Discount"});
        const verilune::MainMenu& menu = *window().MainMenu1;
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
        QTest::keyClick(table().sgrActions, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!menu.Redo1->isEnabled());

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
            QTest::newRow(step) << QString::fromLatin1(step);
        }
    }

    void everyCommandIsUndoneAndRedoneThroughTheMenu() {
        QFETCH(QString, step);
        buildTable({"Member", "Big order"}, {"Discount"});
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
        const QStringList before = state();

        const verilune::MainMenu& menu = *window().MainMenu1;
        if (step == QStringLiteral("Reduce")) {
            menu.Reduce1->trigger();
        } else if (step == QStringLiteral("Reduce all")) {
            menu.ReduceAll1->trigger();
        } else if (step == QStringLiteral("Minimize")) {
            WhenModalOpens([](QWidget& report) { report.close(); });
            menu.Minimize1->trigger();
        } else if (step == QStringLiteral("Delete rule")) {
            ClickCell(*table().sgrConditions, 2, 0);
            table().Deleterule1->trigger();
        } else {
            verilune::ConditionsPage& editor = *window().conditionsPage;
            WhenModalOpens([&editor](QWidget& modal) {
                editor.mmoConditions->moveCursor(QTextCursor::End);
                QTest::keyClicks(editor.mmoConditions, QStringLiteral(" today"));
                modal.close();
            });
            QTest::mouseDClick(table().mmoConditions2->viewport(), Qt::LeftButton);
        }
        const QStringList after = state();
        QVERIFY(after != before);
        QCOMPARE(menu.Undo1->text(), QStringLiteral("&Undo ") + step);

        menu.Undo1->trigger();
        QCOMPARE(state(), before);
        QCOMPARE(menu.Redo1->text(), QStringLiteral("Re&do ") + step);
        menu.Redo1->trigger();
        QCOMPARE(state(), after);
        QCOMPARE(menu.Undo1->text(), QStringLiteral("&Undo ") + step);
    }

    void typingXIntoTheActionMatrixSetsTheCellAndModified() {
        buildTable({"Member", "Big order"}, {"Discount"});
        // What was typed on the pages counts as a change already; the mark must count by itself.
        forms().frmDecisionTable.Modified = false;
        ClickCell(*table().sgrActions, 1, 0);
        QTest::keyClick(table().sgrActions, 'X');
        QTest::keyClick(table().sgrActions, Qt::Key_Right);
        QTest::keyClick(table().sgrActions, 'x');
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("-Xx-"));
        QVERIFY(forms().frmDecisionTable.Modified);
        QCOMPARE(table().sgrActions->model()->index(0, 1).data().toString(), QStringLiteral("X"));
    }

    void ctrlXInATextBoxRunsExit() {
        TextListEdit& box = *window().conditionsPage->mmoConditions;
        QTest::keyClicks(&box, QStringLiteral("Member"));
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
        QCOMPARE(forms().frmConditions.mmoConditions.Text(), std::string("Member"));
    }

    void ctrlAInATextBoxRunsSaveAs() {
        TextListEdit& box = *window().conditionsPage->mmoCondVars;
        QTest::keyClicks(&box, QStringLiteral("isMember"));
        bool saveDialog = false;
        WhenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            saveDialog = dialog != nullptr && dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->reject();
        });
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(saveDialog);
        QVERIFY(!box.textCursor().hasSelection());
    }

    void theTwoMatricesScrollSideways() {
        buildTable({"a", "b", "c", "d", "e", "f"}, {"act"});
        QScrollBar& conditions = *table().sgrConditions->horizontalScrollBar();
        QScrollBar& actions = *table().sgrActions->horizontalScrollBar();
        const verilune::TfrmDecisionTable& form = forms().frmDecisionTable;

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
        actions.setSliderDown(false);

        // Up and down, each matrix goes its own way.
        table().sgrConditions->verticalScrollBar()->setValue(2);
        QCOMPARE(table().sgrActions->verticalScrollBar()->value(), 0);
    }

    void deleteRuleDeletesTheRuleRightClicked() {
        buildTable({"Member", "Big order"}, {"Discount"});
        GridView& actions = *table().sgrActions;
        ClickCell(actions, 0, 0);
        for (const char mark : {'A', 'B', 'C', 'D'}) {
            QTest::keyClick(&actions, mark);
            QTest::keyClick(&actions, Qt::Key_Right);
        }
        GridView& conditions = *table().sgrConditions;
        ClickCell(conditions, 1, 0);
        ClickCell(conditions, 2, 1, Qt::RightButton);
        const QPoint at = conditions.visualRect(conditions.model()->index(1, 2)).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                  conditions.viewport()->mapToGlobal(at));
        QApplication::sendEvent(conditions.viewport(), &request);
        QVERIFY(table().ppmRules->isVisible());
        QCOMPARE(Entries(*table().ppmRules).mid(0, 1), QStringList{"Delete rule"});
        table().Deleterule1->trigger();
        table().ppmRules->close();

        const verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        QCOMPARE(RowText(form.sgrActions, 0), QStringLiteral("ABD"));
        QCOMPARE(RowText(form.sgrConditions, 0), QStringLiteral("YYN"));
        QCOMPARE(RowText(form.sgrConditions, 1), QStringLiteral("YNN"));
        QCOMPARE(conditions.model()->columnCount(), 3);
        QVERIFY(form.Modified);
    }

    void aDoubleClickEditsTheConditionsInAModalWindow() {
        buildTable({"A", "B"}, {"act"});
        verilune::ConditionsPage& editor = *window().conditionsPage;
        bool inItsWindow = false;
        QString shown;
        WhenModalOpens([&](QWidget& modal) {
            inItsWindow = &modal == &editor && editor.pnlMain()->parentWidget() == &editor &&
                          modal.windowTitle() == QStringLiteral("Condition");
            shown = editor.mmoConditions->toPlainText();
            editor.mmoConditions->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor.mmoConditions, QStringLiteral("C"));
            modal.close();
        });
        QTest::mouseDClick(table().mmoConditions2->viewport(), Qt::LeftButton);
        QVERIFY(inItsWindow);
        QCOMPARE(shown, QStringLiteral("A\nB\n"));

        const verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        QCOMPARE(form.mmoConditions2.Text(), std::string("A\r\nB\r\nC"));
        QCOMPARE(form.sgrConditions.ColCount(), 8);
        QCOMPARE(form.sgrActions.ColCount(), 8);
        QVERIFY(form.Modified);
        QCOMPARE(table().mmoConditions2->toPlainText(), QStringLiteral("A\nB\nC"));
        QCOMPARE(table().sgrConditions->model()->columnCount(), 8);
        QCOMPARE(table().pnlMain()->parentWidget(), window().pnlRight);
    }

    void aDoubleClickEditsTheActionsInAModalWindow() {
        buildTable({"A"}, {"act"});
        QString caption;
        WhenModalOpens([&](QWidget& modal) {
            caption = modal.windowTitle();
            QTest::keyClicks(window().actionsPage->mmoActionDescs, QStringLiteral("first "));
            modal.close();
        });
        QTest::mouseDClick(table().mmoActions2->viewport(), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Actions"));
        QCOMPARE(forms().frmDecisionTable.mmoActions2.Text(), std::string("first act\r\n\r\n"));
    }

    void textBoxesStoreWindows1252AndShowWhatTheyStore() {
        TextListEdit& box = *window().conditionsPage->mmoCondVars;
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QStringLiteral(u"Ä€ł\u00A0"), {});
        QCOMPARE(forms().frmConditions.mmoCondVars.Text(), std::string("\xC4\x80?\xA0"));
        QCOMPARE(box.document()->toRawText(), QStringLiteral(u"Ä€?\u00A0"));
    }

    void closingAModifiedTableAsksTheSavePrompt() {
        buildTable({"A"}, {"act"});
        ClickCell(*table().sgrActions, 0, 0);
        QTest::keyClick(table().sgrActions, 'X');
        WhenModalOpens([](QWidget& modal) {
            qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Cancel)->click();
        });
        window().close();
        QVERIFY(window().isVisible());
        WhenModalOpens([](QWidget& modal) {
            qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::No)->click();
        });
        window().close();
        QVERIFY(!window().isVisible());
    }

    void textTypedOnAPageIsAChangeTheSavePromptAsksAbout() {
        QTest::keyClicks(window().conditionsPage->mmoCondVars, QStringLiteral("IsMember"));
        QVERIFY(forms().frmDecisionTable.Modified);
        bool asked = false;
        WhenModalOpens([&](QWidget& modal) {
            asked = true;
            qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Cancel)->click();
        });
        QTest::keyClick(window().conditionsPage->mmoCondVars, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(asked);
        QVERIFY(window().isVisible());
    }

    void rightClickingTheMenuBarOffersNoPopUp() {
        QMenuBar& bar = *window().menuBar();
        const QPoint empty(bar.width() - 5, bar.height() / 2);
        QContextMenuEvent request(QContextMenuEvent::Mouse, empty, bar.mapToGlobal(empty));
        QApplication::sendEvent(&bar, &request);
        QWidget* popUp = QApplication::activePopupWidget();
        if (popUp != nullptr) {
            popUp->close();
        }
        QVERIFY(popUp == nullptr);
        QVERIFY(window().ToolBar1->isVisible());
    }

    // The session's answer covers the close that ends the session (it comes with the
    // application's quit); a session not ended after all leaves every later close asking.
    void aSessionNotEndedAfterAllAsksAgainOnClose() {
        buildTable({"A"}, {"act"});
        ClickCell(*table().sgrActions, 0, 0);
        QTest::keyClick(table().sgrActions, 'X');
        const auto answer = [](QMessageBox::StandardButton button) {
            WhenModalOpens([button](QWidget& modal) {
                qobject_cast<QMessageBox*>(&modal)->button(button)->click();
            });
        };
        answer(QMessageBox::No);
        QVERIFY(window().allowSessionEnd());
        int asked = 0;
        WhenModalOpens([&](QWidget& modal) {
            ++asked;
            qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Cancel)->click();
        });
        window().close();
        QCOMPARE(asked, 1);
        QVERIFY(window().isVisible());

        answer(QMessageBox::No);
        QVERIFY(window().allowSessionEnd());
        QEvent quit(QEvent::Quit);
        window().eventFilter(qApp, &quit);
        window().close();
        QVERIFY(!window().isVisible());
    }

    // A termination signal ends the program without a question and keeps the unsaved table,
    // which the next start offers.
    void aTerminationSignalKeepsTheTableForTheNextStart() {
        verilune::TerminationSignals termination;
        connect(&termination, &verilune::TerminationSignals::received, &window(),
                &verilune::MainWindow::endWithoutPrompt);
        buildTable({"A"}, {"act"});
        ClickCell(*table().sgrActions, 1, 0);
        QTest::keyClick(table().sgrActions, 'X');
        bool asked = false;
        WhenModalOpens([&](QWidget& modal) {
            asked = true;
            modal.close();
        });
        ::raise(SIGTERM);
        QTRY_VERIFY(!window().isVisible());
        QVERIFY(!asked);
        verilune::test::CancelPendingModalActions();
        QVERIFY(QFile::exists(recoveryFile()));

        desktop_.reset();
        QString question;
        WhenModalOpens([&](QWidget& modal) {
            auto& box = *qobject_cast<QMessageBox*>(&modal);
            question = box.text();
            box.escapeButton()->click();
        });
        startDesktop();
        QVERIFY2(question.contains(QStringLiteral("restore")), qPrintable(question));
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("-X"));
        QVERIFY(forms().frmDecisionTable.Modified);
        QVERIFY(forms().frmDecisionTableMain.CurrentFileName.empty());
    }

    // Unsaved work goes to the recovery file every interval (one second here), in a file of
    // the run's own when a link stands in the usual one's place; neither the autosave nor a
    // termination signal writes through the link.
    void theAutosaveKeepsUnsavedWorkAndNeverWritesThroughALink() {
        desktop_.reset();
        QTemporaryDir folder;
        const QString victim = folder.filePath(QStringLiteral("victim.txt"));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's own file");
        }
        QDir().mkpath(QFileInfo(recoveryFile()).path());
        QVERIFY(QFile::link(victim, recoveryFile()));
        qputenv("VERILUNE_AUTOSAVE_SECONDS", "1");
        QString reported;
        WhenModalOpens([&](QWidget& modal) {
            reported = qobject_cast<verilune::MessageDialog*>(&modal)->text();
            modal.close();
        });
        startDesktop();
        qunsetenv("VERILUNE_AUTOSAVE_SECONDS");
        QTRY_VERIFY(reported.contains(QStringLiteral("left alone")));
        verilune::TerminationSignals termination;
        connect(&termination, &verilune::TerminationSignals::received, &window(),
                &verilune::MainWindow::endWithoutPrompt);
        buildTable({"A"}, {"act"});
        ClickCell(*table().sgrActions, 1, 0);
        QTest::keyClick(table().sgrActions, 'X');
        const QString own = QString::fromStdString(forms().frmDecisionTableMain.RecoveryFileName());
        QCOMPARE(own, QFileInfo(recoveryFile()).path() + QStringLiteral("/recovery-2.dtf"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(own), 5000);
        // Mode 0600 (the "user" bits repeat the owner's for the user running the test).
        const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(own) & ~user, QFile::ReadOwner | QFile::WriteOwner);
        ::raise(SIGTERM);
        QTRY_VERIFY(!window().isVisible());
        QVERIFY(QFileInfo(recoveryFile()).isSymLink());
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's own file"));
        QFile kept(own);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().contains("<ActionRow>-X</ActionRow>"));
        desktop_.reset();
        QFile::remove(own);
        QFile::remove(recoveryFile());
    }

    // The export's dialog takes a new name and asks before it replaces a file.
    void theExportAsksBeforeReplacingAFile() {
        QTemporaryDir folder;
        const QString existing = folder.filePath(QStringLiteral("table.dtf"));
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's table");
        }
        bool saveDialog = false;
        QString question;
        WhenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            QVERIFY(dialog != nullptr);
            saveDialog = dialog->acceptMode() == QFileDialog::AcceptSave &&
                         !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            ChooseFile(*dialog, existing);
            WhenModalOpens([&](QWidget& box) {
                question = qobject_cast<QMessageBox*>(&box)->text();
                qobject_cast<QMessageBox*>(&box)->button(QMessageBox::No)->click();
            });
            // The dialog's own accept, as its Save button runs it, asks about the existing file.
            QMetaObject::invokeMethod(dialog, "accept");
            dialog->reject();
        });
        window().MainMenu1->tohtml1->trigger();
        QVERIFY(saveDialog);
        QVERIFY2(question.contains(QStringLiteral("replace")), qPrintable(question));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's table"));
    }

    void theAboutBoxClosesWithOkButNotWithEscape() {
        QString product;
        bool escapeKeptIt = false;
        WhenModalOpens([&](QWidget& modal) {
            QCOMPARE(modal.windowTitle(), QStringLiteral("About"));
            QCOMPARE(modal.size(), QSize(371, 448));
            QCOMPARE(modal.minimumSize(), modal.maximumSize());
            for (const QLabel* label : modal.findChildren<QLabel*>()) {
                product += label->text() + u'|';
            }
            QTest::keyClick(&modal, Qt::Key_Escape);
            escapeKeptIt = modal.isVisible();
            QTest::keyClick(&modal, Qt::Key_Return);
        });
        window().MainMenu1->About1->trigger();
        QVERIFY(escapeKeptIt);
        QVERIFY2(product.contains(QStringLiteral("|Product Name : Verilune|Version : ")),
                 qPrintable(product));
        QVERIFY(!window().aboutBox->isVisible());
    }

    void typingGoesToTheConditionsAtStartAndToTheActionMatrixAfterABuild() {
        QCOMPARE(QApplication::focusWidget(), window().conditionsPage->mmoConditions);
        buildTable({"A", "B"}, {"act"});
        QCOMPARE(QApplication::focusWidget(), table().sgrActions);
        QTest::keyClick(table().sgrActions, 'X');
        QCOMPARE(forms().frmDecisionTable.sgrActions.Cell(0, 0), std::string("X"));
    }

    void deleteAndBackspaceSetTheMarkBackToADash_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void deleteAndBackspaceSetTheMarkBackToADash() {
        QFETCH(int, key);
        buildTable({"A", "B"}, {"act"});
        ClickCell(*table().sgrActions, 2, 0);
        QTest::keyClick(table().sgrActions, 'X');
        forms().frmDecisionTable.Modified = false;
        QTest::keyClick(table().sgrActions, Qt::Key(key));
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("----"));
        QVERIFY(forms().frmDecisionTable.Modified);
    }

    void cellsAndTheStatusBarNameTheRule() {
        buildTable({"A", "B", "C"}, {"act"});
        GridView& actions = *table().sgrActions;
        QCOMPARE(actions.model()->index(0, 5).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Rule 5"));
        ClickCell(actions, 5, 0);
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 5 of 8"));
        QTest::keyClick(&actions, Qt::Key_Right);
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 6 of 8"));
        ClickCell(*table().sgrConditions, 2, 1);
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 2 of 8"));

        // The pointer resting on a cell: its rule above the matrix's hint.
        const QPoint at = actions.visualRect(actions.model()->index(0, 3)).center();
        QHelpEvent help(QEvent::ToolTip, at, actions.viewport()->mapToGlobal(at));
        QApplication::sendEvent(actions.viewport(), &help);
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Rule 3\nEnter X if the action")),
                 qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }

    // The finding's text stays as it was; the rules it names are selected and the first is
    // scrolled into view, and typing marks leaves them selected.
    void checkCompletenessSelectsTheRulesItNames() {
        buildTable({"A", "B", "C", "D", "E", "F", "G"}, {"act"});
        verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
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
                return matrix->model()->index(0, rule).data(Qt::BackgroundRole).isValid();
            };
            QVERIFY(reported(90) && reported(100));
            QVERIFY(!reported(89) && !reported(91));
            QCOMPARE(matrix->indexAt(QPoint(1, 1)).column(), 90);
        }
        ClickCell(*table().sgrActions, 90, 0);
        QTest::keyClick(table().sgrActions, 'X');
        QVERIFY(table().sgrActions->model()->index(0, 100).data(Qt::BackgroundRole).isValid());
    }

    void checkConsistencySelectsThePair() {
        buildTable({"A"}, {"act"});
        verilune::TfrmDecisionTable& form = forms().frmDecisionTable;
        form.sgrConditions.SetCell(1, 0, "Y");
        form.sgrActions.SetCell(0, 0, "X");
        QString shown;
        WhenModalOpens([&](QWidget& modal) {
            shown = qobject_cast<verilune::MessageDialog*>(&modal)->text();
            modal.close();
        });
        window().MainMenu1->CheckCompleteness1->trigger();
        QCOMPARE(shown,
                 QStringLiteral(
                     "The table is not consistent, columns 0 and 1 are an impossible combination"));
        QVERIFY(table().sgrConditions->model()->index(0, 1).data(Qt::BackgroundRole).isValid());
    }

    // Line r of a description box stands level with row r of its matrix, also where a long
    // description wraps and after the matrix has scrolled down.
    void descriptionLinesFaceTheirRows() {
        QStringList actions;
        for (int i = 0; i < 30; ++i) {
            actions << QStringLiteral("Action %1").arg(i);
        }
        actions[2] = QStringLiteral("An action whose description is far too long to be shown on "
                                    "one line of its box");
        buildTable({"A", "B"}, actions);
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
        QVERIFY(table().sgrActions->rowHeight(2) > table().sgrActions->rowHeight(1));
        QCOMPARE(table().sgrActions->rowHeight(1), GridView::RowHeight);

        table().sgrActions->verticalScrollBar()->setValue(10);
        QCOMPARE(table().sgrActions->rowAt(1), 10);
        faceTheirRows(*table().mmoActions2, *table().sgrActions, 10, 15);
    }

    void atItsSmallestBothMatricesStayInView() {
        buildTable({"A", "B"}, {"act", "other"});
        window().resize(300, 200);
        QApplication::processEvents();
        QVERIFY(window().width() > 300 && window().height() > 200);
        for (GridView* matrix : {table().sgrConditions, table().sgrActions}) {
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
