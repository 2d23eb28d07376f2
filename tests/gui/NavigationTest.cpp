// Finding one's way: the caption and its modified marker, Go to rule, Find, the findings'
// steps and zoom, on the real window.
#include <QtTest>

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>

#include "ActionsPage.h"
#include "ConditionsPage.h"
#include "DescriptionRows.h"
#include "Desktop.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "MainMenu.h"
#include "PrintCommands.h"
#include "TableNavigation.h"
#include "TablePage.h"
#include "TextListEdit.h"
#include "WindowLayout.h"

using verilune::GridView;
using verilune::test::BuildTable;
using verilune::test::TypeLines;
using verilune::test::WhenModalOpens;

namespace {

// Looks only at row 0, so that a fully selected column is listed once and not once per row. The
// selection model promises no order, hence the sort before tests compare lists.
QList<int> SelectedColumns(const GridView& matrix) {
    QList<int> columns;
    for (const QModelIndex& index : matrix.selectionModel()->selectedIndexes()) {
        if (index.row() == 0) {
            columns << index.column();
        }
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

} // namespace

// Each test gets a freshly started desktop from init, but the object itself, and so folder_, lives
// through the whole run.
class NavigationTest : public verilune::test::WindowTest {
    Q_OBJECT

private:
    // Shared by all tests, so files left by one are still there for the next. QFile::copy refuses
    // to overwrite, which is why the tests remove their target first.
    QTemporaryDir folder_;

    verilune::TableNavigation& navigation() { return *window().navigation; }

    // Character n of the marks becomes the first action's cell of rule n: "--X-XXX-" puts X on
    // rules 2, 4, 5 and 6. The cells are written straight into the form, so the views are
    // refreshed afterwards.
    void markRules(const QString& marks) {
        for (int rule = 0; rule < marks.size(); ++rule) {
            forms().frmDecisionTable.sgrActions.SetCell(rule, 0, marks.mid(rule, 1).toStdString());
        }
        window().refreshViews();
    }

private slots:
    // When this check fails, QtTest skips the test function, so no test runs against a desktop
    // that did not start.
    void init() { QVERIFY(desktop_.start()); }
    void cleanup() { desktop_.end(); }

    void aRectangleIsFittedInsideTheScreen() {
        const QRect screen(0, 0, 800, 500);
        struct Case {
            QRect wanted;
            QRect fitted;
        };
        // Size is cut first, then position. In the first case the width 862 becomes 800, which
        // forces x to 0, and the height 480 fits, so y moves up to 500 - 480 = 20. In the last the
        // size stays and the corner moves to 800 - 300 = 500 and 500 - 200 = 300.
        const QList<Case> cases = {
            {{149, 188, 862, 480}, {0, 20, 800, 480}},
            {{100, 10, 300, 200}, {100, 10, 300, 200}},
            {{2500, 1400, 1500, 900}, {0, 0, 800, 500}},
            {{-400, -50, 300, 200}, {0, 0, 300, 200}},
            {{700, 450, 300, 200}, {500, 300, 300, 200}},
        };
        for (const Case& c : cases) {
            QCOMPARE(verilune::FitInside(c.wanted, screen), c.fitted);
        }
    }

    void theFirstWindowFitsTheScreenAtAnyScale() {
        const QRect available = window().screen()->availableGeometry();
        QVERIFY2(available.contains(window().geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(window().x())
                                                                         .arg(window().y())
                                                                         .arg(window().width())
                                                                         .arg(window().height())));
        // The exact default place is expected only where it fits whole, on at least 1011 by 668
        // available pixels. Smaller screens are held to the containment check above alone.
        if (available.width() >= 862 + 149 && available.height() >= 480 + 188) {
            QCOMPARE(window().geometry(), QRect(149, 188, 862, 480));
        }
    }

    void theLayoutComesBackAndOntoAScreenThatExists() {
        BuildTable(window(), {"A", "B"}, {"act"});
        auto* panes = table().pnlMain()->findChild<QSplitter*>();
        QVERIFY(panes != nullptr);
        panes->setSizes({150, 290});
        window().resize(700, 460);
        QApplication::processEvents();
        QApplication::processEvents();
        // Read back instead of reusing 150 and 290, because the splitter scales the requested
        // sizes to the height it really has.
        const QList<int> sizes = panes->sizes();
        // The typed descriptions are unsaved: the prompt is answered No.
        WhenModalOpens(
            [](QWidget& box) { static_cast<QMessageBox&>(box).button(QMessageBox::No)->click(); });
        // The prompt runs inside close(), so its answer has to be arranged beforehand. close()
        // returns true only if the window accepted it.
        QVERIFY(window().close());
        desktop_.create();
        window().show();
        QCOMPARE(window().size(), QSize(700, 460));
        window().showPage(verilune::Page::Table);
        QApplication::processEvents();
        QApplication::processEvents();
        // The splitter is looked up again because panes was found before create(). Its sizes are
        // compared only after the page has been shown and its events handled.
        QCOMPARE(table().pnlMain()->findChild<QSplitter*>()->sizes(), sizes);
        desktop_.end();

        // A place on a larger screen that is gone: the window comes back onto this one.
        {
            // The inner block destroys the settings object, which writes the value out, before
            // create() is called. The desktop was ended first, so the planted rectangle is what
            // the next start finds.
            QSettings settings(QStringLiteral("Marrowby Software"), QStringLiteral("Verilune"));
            settings.setValue(QStringLiteral("Window/Geometry"), QRect(2500, 1400, 5000, 3000));
        }
        desktop_.create();
        const QRect available = window().screen()->availableGeometry();
        QVERIFY(available.contains(window().geometry()));
        // A stored 5000 by 3000 is cut to the available area, though never below the window's
        // minimum size.
        QCOMPARE(window().size(), available.size().expandedTo(window().minimumSize()));
        // Clears the settings so that the planted rectangle does not stay behind for later tests.
        QSettings(QStringLiteral("Marrowby Software"), QStringLiteral("Verilune")).clear();
    }

    void extraHeightIsSharedByBothPanes() {
        BuildTable(window(), {"A", "B"}, {"act"});
        auto* panes = table().pnlMain()->findChild<QSplitter*>();
        const QList<int> before = panes->sizes();
        window().resize(window().width(), window().height() + 200);
        QApplication::processEvents();
        QApplication::processEvents();
        const QList<int> after = panes->sizes();
        // Of the 200 added pixels each pane must gain more than 60. An even split is not demanded,
        // but one pane taking nearly everything fails.
        QVERIFY2(after[0] - before[0] > 60 && after[1] - before[1] > 60,
                 qPrintable(QStringLiteral("%1 %2 -> %3 %4")
                                .arg(before[0])
                                .arg(before[1])
                                .arg(after[0])
                                .arg(after[1])));
    }

    void theCaptionNamesTheFileAndFollowsModifiedThroughUndo() {
        QCOMPARE(window().windowTitle(), QStringLiteral("DecisionTable"));
        const QString file = folder_.filePath(QStringLiteral("discount.dtf"));
        QFile::remove(file);
        QVERIFY(QFile::copy(QStringLiteral(VERILUNE_TEST_DATA "/discount.dtf"), file));
        // QFile::copy carries the permissions over, so a read-only source would give a read-only
        // copy. This makes the copy writable either way.
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        desktop_->openFile(file);
        // windowTitle() returns the raw text. Qt shows the [*] placeholder as a modified marker
        // only while isWindowModified() is true.
        QCOMPARE(window().windowTitle(), QStringLiteral("discount.dtf[*] \u2013 DecisionTable"));
        QCOMPARE(window().windowFilePath(), file);
        QVERIFY(!window().isWindowModified());

        GridView& actions = *table().sgrActions;
        actions.setFocus();
        // Two cells are marked, giving two undo steps: after one undo the table still differs from
        // the file, and only the second clears the marker.
        QTest::keyClick(&actions, Qt::Key_X);
        QTest::keyClick(&actions, Qt::Key_Right);
        QTest::keyClick(&actions, Qt::Key_X);
        QVERIFY(window().isWindowModified());
        window().MainMenu1->Undo1->trigger();
        QVERIFY(window().isWindowModified());
        window().MainMenu1->Undo1->trigger();
        QVERIFY(!window().isWindowModified());
        window().MainMenu1->Redo1->trigger();
        QVERIFY(window().isWindowModified());
        window().MainMenu1->S1->trigger();
        QVERIFY(!window().isWindowModified());
        // The table became unmodified with one mark redone. Undoing that mark returns to the
        // content as opened, yet it now counts as modified: the marker follows the last unmodified
        // state, not the first one.
        window().MainMenu1->Undo1->trigger();
        QVERIFY(window().isWindowModified());
        QCOMPARE(window().isWindowModified(), forms().frmDecisionTable.Modified());

        // New leaves the file: the caption is the program's again.
        WhenModalOpens(
            [](QWidget& box) { static_cast<QMessageBox&>(box).button(QMessageBox::No)->click(); });
        // The table is modified here, so the answer to the save prompt had to be arranged before
        // this trigger.
        window().MainMenu1->New1->trigger();
        QCOMPARE(window().windowTitle(), QStringLiteral("DecisionTable"));
        QVERIFY(!window().isWindowModified());
    }

    void exportToPdfWritesTheTablesPages() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString file = folder_.filePath(QStringLiteral("plan.dtf"));
        QFile::remove(file);
        QVERIFY(QFile::copy(QStringLiteral(VERILUNE_TEST_DATA "/discount.dtf"), file));
        desktop_->openFile(file);
        const QString pdf = folder_.filePath(QStringLiteral("plan.pdf"));
        window().printing->exportPdf(pdf);
        QProcess text;
        // The final "-" makes pdftotext write to standard output, where the test reads it, and
        // -layout keeps words of one printed row together.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString pages = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(pages.contains(QStringLiteral("plan.dtf")) &&
                     pages.contains(QStringLiteral("page 1 of 1")) &&
                     pages.contains(QStringLiteral("Give discount")),
                 qPrintable(pages));
    }

    void goToRuleSelectsAndScrollsOrRefusesWithTheRange() {
        BuildTable(window(), {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, {"act"});
        // An empty string means the jump succeeded; otherwise the result is the refusal to show.
        QCOMPARE(navigation().goToRule(700), QString());
        for (GridView* matrix : {table().sgrConditions, table().sgrActions}) {
            QCOMPARE(matrix->currentIndex().column(), 700);
            // The scroll bar counts columns, not pixels, so 700 means that rule 700 is the first
            // column in view.
            QCOMPARE(matrix->horizontalScrollBar()->value(), 700);
            QCOMPARE(SelectedColumns(*matrix), QList<int>{700});
        }
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Rule 700 of 1024"));
        // Ten conditions give 2^10 = 1024 rules, so 1024 is the first number past the end.
        QCOMPARE(navigation().goToRule(1024),
                 QStringLiteral("There is no such rule: the rules are numbered 0 to 1023."));
        QCOMPARE(navigation().goToRule(-1), verilune::RuleOutOfRangeText(1024));
        // A refused jump must leave the current rule where the last good one put it.
        QCOMPARE(table().sgrActions->currentIndex().column(), 700);
    }

    void findSelectsTheLineOnItsPageAndSaysWhenNothingIsFound() {
        TypeLines(*window().conditionsPage->mmoConditions, {"Member", "Big order"});
        TypeLines(*window().conditionsPage->mmoCondVars, {"isMember", "bigOrder"});
        // The action boxes are on another page, which has to be opened before lines are typed into
        // them.
        QTest::mouseClick(window().bbtActions, Qt::LeftButton);
        TypeLines(*window().actionsPage->mmoActionDescs, {"Give discount"});
        TypeLines(*window().actionsPage->mmoActionStatements, {"discount(order);"});

        struct Step {
            QString needle; // empty: Find next
            verilune::TextListEdit* box;
            int line;
        };
        verilune::ConditionsPage& conditions = *window().conditionsPage;
        verilune::ActionsPage& actions = *window().actionsPage;
        // The descriptions, the variables, the action descriptions, the statements, in turn.
        const QList<Step> steps = {
            {QStringLiteral("ORDER"), conditions.mmoConditions, 1},
            {QString(), conditions.mmoCondVars, 1},
            {QString(), actions.mmoActionStatements, 0},
            {QString(), conditions.mmoConditions, 1},
            {QStringLiteral("give"), actions.mmoActionDescs, 0},
            {QStringLiteral("MEMBER"), conditions.mmoConditions, 0},
            {QString(), conditions.mmoCondVars, 0},
        };
        QString needle;
        for (const Step& step : steps) {
            // Find next carries no text of its own, so the last text searched for is kept to
            // compare with the selection.
            needle = step.needle.isEmpty() ? needle : step.needle;
            QVERIFY(step.needle.isEmpty() ? navigation().findNext()
                                          : navigation().find(step.needle));
            // Visible only if the search also switched to the page that holds the box.
            QVERIFY2(step.box->isVisible(), qPrintable(step.needle));
            const QTextCursor cursor = step.box->textCursor();
            QCOMPARE(cursor.blockNumber(), step.line);
            QCOMPARE(cursor.selectedText().toLower(), needle.toLower());
        }
        QVERIFY(!navigation().find(QStringLiteral("nowhere")));
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("\"nowhere\" not found"));
        // A failed search reports in the status bar alone and must not open a message box.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void findOnTheTablePageMarksTheRowOfTheDescription() {
        BuildTable(window(), {"Member", "Big order"}, {"Give discount", "Ship free"});
        QVERIFY(navigation().find(QStringLiteral("free")));
        // On this page a hit shows as a marked line, with -1 for none, and at most one of the two
        // boxes has one. Lines and rows count from 0 but the status bar from 1, so "Ship free" is
        // row 1 and "Action 2".
        QCOMPARE(table().mmoActions2->markedLine(), 1);
        QCOMPARE(table().mmoConditions2->markedLine(), -1);
        QCOMPARE(table().sgrActions->currentIndex().row(), 1);
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Action 2"));
        QVERIFY(navigation().find(QStringLiteral("big")));
        QCOMPARE(table().mmoConditions2->markedLine(), 1);
        QCOMPARE(table().mmoActions2->markedLine(), -1);
    }

    void nextAndPreviousFindingStepThroughTheRulesTheCheckNamed() {
        BuildTable(window(), {"A", "B", "C"}, {"act"});
        markRules(QStringLiteral("--X-XXX-"));
        WhenModalOpens([](QWidget& box) { box.close(); });
        // The check reports in a modal box that blocks this call, so the closer is set up first.
        // Rules 0, 1, 3 and 7 carry no X, which gives the findings 0-1, 3 and 7.
        window().MainMenu1->CheckCompleteness2->trigger();
        // The check's findings are in the status bar at once, none current yet.
        QVERIFY2(window().StatusBar1->currentMessage().endsWith(QStringLiteral("Findings 0-1,3,7")),
                 qPrintable(window().StatusBar1->currentMessage()));
        struct Step {
            QAction* entry;
            QList<int> columns;
            QString status;
        };
        verilune::TableNavigation& nav = navigation();
        // A range counts as one finding and selects all its columns, the first being current.
        // Stepping wraps both ways: next after the third gives the first, and previous from the
        // first gives the third.
        const QList<Step> steps = {
            {nav.NextFinding1, {0, 1}, QStringLiteral("finding 1 of 3")},
            {nav.NextFinding1, {3}, QStringLiteral("finding 2 of 3")},
            {nav.NextFinding1, {7}, QStringLiteral("finding 3 of 3")},
            {nav.NextFinding1, {0, 1}, QStringLiteral("finding 1 of 3")},
            {nav.PreviousFinding1, {7}, QStringLiteral("finding 3 of 3")},
        };
        for (const Step& step : steps) {
            step.entry->trigger();
            for (GridView* matrix : {table().sgrConditions, table().sgrActions}) {
                QCOMPARE(SelectedColumns(*matrix), step.columns);
                QCOMPARE(matrix->currentIndex().column(), step.columns.first());
            }
            const QString status = window().StatusBar1->currentMessage();
            QVERIFY2(status.contains(QStringLiteral("Findings 0-1,3,7: ") + step.status),
                     qPrintable(status));
        }
        // A change of the rules ends the findings.
        window().MainMenu1->Reduce1->trigger();
        // Column numbers from the earlier check may mean other rules after a reduction, so
        // stepping must report no findings instead of selecting them.
        nav.NextFinding1->trigger();
        QVERIFY(window().StatusBar1->currentMessage().startsWith(QStringLiteral("No findings")));
    }

    void zoomKeepsEveryDescriptionLineFacingItsRow() {
        QStringList actions;
        for (int i = 0; i < 20; ++i) {
            actions << QStringLiteral("Action %1").arg(i);
        }
        // Long enough to wrap, so row 2 must grow taller than its neighbours and the description
        // box and grid have to agree on more than one height.
        actions[2] = QStringLiteral("An action whose description is far too long to be shown on "
                                    "one line of its box");
        BuildTable(window(), {"A", "B"}, actions);
        for (const int steps : {0, 3, -5, 2}) {
            navigation().zoomBy(steps);
            QApplication::processEvents();
            for (auto [box, matrix] : {std::pair{table().mmoConditions2, table().sgrConditions},
                                       std::pair{table().mmoActions2, table().sgrActions}}) {
                for (int row = 0; row < 2; ++row) {
                    const QRect line = box->lineRect(row);
                    const QRect cell = matrix->visualRect(matrix->model()->index(row, 0));
                    // Box and grid are separate widgets with their own coordinates, so both tops
                    // are mapped to the screen before they are compared.
                    QCOMPARE(box->viewport()->mapToGlobal(line.topLeft()).y(),
                             matrix->viewport()->mapToGlobal(cell.topLeft()).y());
                    QCOMPARE(line.height(), matrix->rowHeight(row));
                }
            }
            // Row 1 has a one-line description and shows the plain zoomed height, against which
            // the wrapped row 2 is measured.
            const int unit = table().sgrActions->zoomedRowHeight();
            QCOMPARE(table().sgrActions->rowHeight(1), unit);
            QVERIFY(table().sgrActions->rowHeight(2) > unit);
            QCOMPARE(table().sgrActions->columnWidth(0), table().sgrActions->zoomedColumnWidth());
        }
        navigation().resetZoom();
        // Resetting must give back the exact unzoomed constants, with no rounding left over from
        // the steps before.
        QCOMPARE(table().sgrActions->columnWidth(0), GridView::ColumnWidth);
        QCOMPARE(table().sgrActions->rowHeight(1), GridView::RowHeight);
    }
};

QTEST_MAIN(NavigationTest)
#include "NavigationTest.moc"
