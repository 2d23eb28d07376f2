// Edit, Analyse and Add missing rules on the real window, with the findings panel.
#include <QtTest>

#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>

#include "ActionsPage.h"
#include "ConditionsPage.h"
#include "Desktop.h"
#include "FindingsPanel.h"
#include "GridView.h"
#include "GuiTestSupport.h"
#include "MainMenu.h"
#include "TablePage.h"
#include "TextListEdit.h"

using verilune::GridView;
using verilune::test::BuildTable;

namespace {

// The rules the matrix marks as reported, by their background.
QList<int> MarkedColumns(const GridView& matrix) {
    QList<int> columns;
    for (int column = 0; column < matrix.model()->columnCount(); ++column) {
        // Only the top cell of each column is asked, so a rule counts as marked once that cell has
        // a background. An unset role comes back as an invalid QVariant. The columns are gathered
        // from left to right, so a caller can compare them with an ascending list.
        if (matrix.model()->index(0, column).data(Qt::BackgroundRole).isValid()) {
            columns << column;
        }
    }
    return columns;
}

// The row of the panel that shows this kind of finding for these rules, or -1.
int RowOf(const QTableView& list, const QString& kind, const QString& rules) {
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        // Both texts must match in full: the kind in column 0 and the rules in column 1. The first
        // matching row wins.
        if (model.index(row, 0).data().toString() == kind &&
            model.index(row, 1).data().toString() == rules) {
            return row;
        }
    }
    return -1;
}

} // namespace

class FindingsPanelTest : public verilune::test::WindowTest {
    Q_OBJECT

private:
    verilune::FindingsPanel& panel() { return *window().findings; }

    // Conditions A and B, actions a and b; rule 0 (A) overlaps rules 1 (A, B) and 2 (A, not B)
    // with other actions, and no rule covers "neither A nor B".
    void buildOverlapAndGap() {
        BuildTable(window(), {"A", "B"}, {"a", "b"});
        verilune::TfrmDecisionTable& table = forms().frmDecisionTable;
        // Two conditions give 2 * 2 = 4 rules, one column each. The loop below overwrites exactly
        // these four.
        QCOMPARE(table.sgrConditions.ColCount(), 4);
        // Each string is one rule read downwards: "Y-" is Y for A and a dash for B. In the actions
        // "X-" marks a and leaves b.
        const QStringList conditions = {"Y-", "YY", "YN", "NY"};
        const QStringList actions = {"X-", "-X", "-X", "X-"};
        for (int rule = 0; rule < 4; ++rule) {
            for (int row = 0; row < 2; ++row) {
                table.sgrConditions.SetCell(rule, row, conditions[rule].mid(row, 1).toStdString());
                table.sgrActions.SetCell(rule, row, actions[rule].mid(row, 1).toStdString());
            }
        }
        // The cells were written straight into the form's grids, so the window has to be told to
        // show them.
        window().refreshViews();
    }

private slots:
    // When this check fails, Qt Test skips the test function, so no test runs against a window
    // that never became active.
    void init() { QVERIFY(desktop_.start()); }
    void cleanup() { desktop_.end(); }

    void theEntriesComeAfterImport() {
        const QList<QAction*> entries = window().MainMenu1->Edit1->actions();
        // Import is a submenu, so its place in the Edit menu is that of its menuAction(). The two
        // entries are looked up relative to it and not by a fixed index.
        const qsizetype import = entries.indexOf(window().MainMenu1->Import1->menuAction());
        QCOMPARE(entries.at(import + 1), window().MainMenu1->Analyse1);
        QCOMPARE(entries.at(import + 2), window().MainMenu1->AddMissingRules1);
        QCOMPARE(window().MainMenu1->Analyse1->shortcut(), QKeySequence(Qt::Key_F7));
    }

    void f7ShowsTheFindingsAndARowChosenMarksItsRules() {
        buildOverlapAndGap();
        QVERIFY(!panel().isVisible());
        QTest::keyClick(&window(), Qt::Key_F7);
        QTRY_VERIFY(panel().isVisible());
        // The findings are asked for by the condition grid they were made from, and the panel must
        // show one row for each of them.
        const verilune::Findings* findings =
            forms().frmDecisionTableMain.Analysis.Current(forms().frmDecisionTable.sgrConditions);
        QVERIFY(findings != nullptr);
        QTableView& list = *panel().list();
        QCOMPARE(list.model()->rowCount(), static_cast<int>(findings->Count()));
        QVERIFY2(window().StatusBar1->currentMessage().startsWith(QStringLiteral("Analyse: ")),
                 qPrintable(window().StatusBar1->currentMessage()));
        int gaps = 0;
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            gaps += list.model()->index(row, 0).data().toString() == "gap" ? 1 : 0;
        }
        // Of the four combinations of A and B, rule 0 covers both with A, and rule 3 covers B
        // alone. Only "N, N" is left, hence one gap.
        QCOMPARE(gaps, 1);

        struct Case {
            QString rules;
            QList<int> columns;
        };
        // Rules next to each other are written as a range, "0-1", others with a comma, "0,2". The
        // columns beside them are what both matrices must mark.
        for (const Case& c : QList<Case>{{"0,2", {0, 2}}, {"0-1", {0, 1}}}) {
            const int row = RowOf(list, "overlap with different actions", c.rules);
            QVERIFY2(row >= 0, qPrintable(c.rules));
            const QModelIndex index = list.model()->index(row, 2);
            // Without scrolling first, a row below the visible part would have its rectangle
            // outside the viewport and the click would miss it.
            list.scrollTo(index);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
            for (GridView* matrix :
                 {window().tablePage->sgrConditions, window().tablePage->sgrActions}) {
                QCOMPARE(MarkedColumns(*matrix), c.columns);
                // Choosing a finding also moves each matrix's current cell to the first of its
                // rules, column 0 in both cases.
                QCOMPARE(matrix->currentIndex().column(), c.columns.first());
            }
            QCOMPARE(list.currentIndex().row(), row);
        }
    }

    // Type-ahead goes to the next row whose kind begins with the key, from the row after the
    // current one and round from the top, in whichever column is current; against a plain scan
    // of the kinds from every row and column.
    void aKeyTypedGoesToTheNextFindingOfThatKind() {
        buildOverlapAndGap();
        QTest::keyClick(&window(), Qt::Key_F7);
        QTRY_VERIFY(panel().isVisible());
        QTableView& list = *panel().list();
        const QAbstractItemModel& model = *list.model();
        const int rows = model.rowCount();
        // Two overlaps and one gap are the least this table yields. With fewer rows the search
        // would have little to go round.
        QVERIFY(rows >= 3);
        // Each key a search of its own.
        const auto restore = qScopeGuard([interval = QApplication::keyboardInputInterval()] {
            QApplication::setKeyboardInputInterval(interval);
        });
        QApplication::setKeyboardInputInterval(0);
        for (const QChar key : QStringLiteral("ogrmOq")) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < 3; ++column) {
                    list.setCurrentIndex(model.index(row, column));
                    // If no other row fits, the current one must stay: a key that begins no kind
                    // moves nothing.
                    int expected = row;
                    // The last step comes back to the starting row itself. With three rows and row
                    // 2 current, the order is 0, 1, 2.
                    for (int step = 1; step <= rows; ++step) {
                        const int next = (row + step) % rows;
                        if (model.index(next, 0).data().toString().startsWith(
                                key, Qt::CaseInsensitive)) {
                            expected = next;
                            break;
                        }
                    }
                    // Lets more than the interval of 0 ms pass, so that this key is not joined to
                    // the one before it.
                    QTest::qWait(2);
                    QTest::keyClicks(&list, QString(key));
                    const QString where =
                        QStringLiteral("%1 from %2,%3").arg(key).arg(row).arg(column);
                    QVERIFY2(list.currentIndex().row() == expected, qPrintable(where));
                    // The search reads the kinds in column 0 but must leave the current column
                    // where it was.
                    QVERIFY2(list.currentIndex().column() == column, qPrintable(where));
                }
            }
        }
    }

    void addMissingRulesAddsTheGapsRules() {
        buildOverlapAndGap();
        // Analyses first, so that there are findings which adding a rule then has to clear.
        window().MainMenu1->Analyse1->trigger();
        QVERIFY(panel().list()->model()->rowCount() > 0);
        window().MainMenu1->AddMissingRules1->trigger();
        // The new rule renumbers nothing, but the findings no longer describe the table.
        QCOMPARE(panel().list()->model()->rowCount(), 0);
        const verilune::TfrmDecisionTable& table = forms().frmDecisionTable;
        // The missing rule is appended as column 4, after the four existing ones, and holds the
        // uncovered combination "N, N".
        QCOMPARE(table.sgrConditions.ColCount(), 5);
        QCOMPARE(table.sgrConditions.Cell(4, 0), std::string("N"));
        QCOMPARE(table.sgrConditions.Cell(4, 1), std::string("N"));
        QCOMPARE(window().StatusBar1->currentMessage(), QStringLiteral("Added 1 rule to mark."));
        // With the gap filled, a second call finds nothing to add. It must leave the five columns
        // alone and say so in the status bar.
        window().MainMenu1->AddMissingRules1->trigger();
        QCOMPARE(table.sgrConditions.ColCount(), 5);
        QCOMPARE(window().StatusBar1->currentMessage(),
                 QStringLiteral("The table is complete: no rules are missing."));
    }
};

// The macro supplies a main() that creates the QApplication and runs every private slot. The class
// is declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(FindingsPanelTest)
#include "FindingsPanelTest.moc"
