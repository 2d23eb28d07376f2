/*
 * Checks the grid's model and view directly on a StringGrid, without the main window. The model
 * reads cells from the grid on demand, but reports a new size only after refresh(). Column and
 * current cell travel both ways: keys, clicks and scrolling carry them from the view to the grid,
 * and refreshFromGrid() carries them back. ShownView supplies the link for the first visible
 * column that the table page otherwise makes, and the grid must outlive it. The last test fills a
 * real decision table to its limit, to see that the view still scrolls and paints.
 */
#include <QtTest>

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

#include "GridModel.h"
#include "GridView.h"
#include "app/Platform.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

using verilune::GridModel;
using verilune::GridView;
using verilune::StringGrid;

namespace {

// The table page needs a host only for its modal editors, which these tests never open.
class NoPlatform : public verilune::ModalFormHost {
public:
    void ShowModal(verilune::ModalForm) override {}
};

// A view on the offscreen screen, at the matrices' design size, in line with its grid.
struct ShownView {
    // Keeps references to the grid in the view and in the connection, so the grid has to be
    // declared before the ShownView in each test.
    explicit ShownView(StringGrid& grid) : view(grid) {
        // The grid takes the first column the view reports, as the table page's command does.
        QObject::connect(&view, &GridView::leftColChanged, &view,
                         [&grid](int leftCol) { grid.SetLeftCol(leftCol); });
        // With cells of 64 by 13 pixels this shows between six and seven columns and about
        // fourteen rows, so the wider grids below have to scroll.
        view.resize(433, 185);
        view.show();
        // A QVERIFY here would only leave the constructor and let the test go on with an unshown
        // view, so the run is stopped instead.
        if (!QTest::qWaitForWindowExposed(&view)) {
            qFatal("the grid view never appeared");
        }
        view.refreshFromGrid();
    }
    GridView view;
};

// Takes column before row, as the grid does, while the model's index() wants the row first.
QString Shown(const GridView& view, int col, int row) {
    return view.model()->index(row, col).data().toString();
}

} // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void modelReadsTheGridWithoutCopying() {
        StringGrid grid(3, 2);
        GridModel model(grid);
        grid.SetCell(2, 1, "X");
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.rowCount(), 2);
        // The cell written as column 2, row 1 is the model's index(1, 2). It was set after the
        // model was made, so the model cannot have taken a copy.
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("X"));
        // The grid holds single bytes, and the model turns them into Unicode: byte 0x80 comes out
        // as the euro sign.
        grid.SetCell(0, 0, "\x80long");
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral(u"€long"));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }

    void refreshResetsOnlyWhenTheSizeChanged() {
        StringGrid grid(4, 1);
        GridModel model(grid);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        grid.SetCell(1, 0, "X");
        // With the size unchanged, one dataChanged is enough. A reset would also make an attached
        // view lose its current cell and selection.
        model.refresh();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        // The model keeps announcing the old size until it is told.
        grid.SetColCount(8);
        QCOMPARE(model.columnCount(), 4);
        // Going from 4 to 8 columns is a change of shape, which a view can only follow through a
        // reset.
        model.refresh();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.columnCount(), 8);
    }

    void viewHasUniformCellsAndNoHeadingsOrEditor() {
        StringGrid grid(5, 5);
        GridView view(grid);
        QCOMPARE(view.horizontalHeader()->sectionSize(3), 64);
        QCOMPARE(view.verticalHeader()->sectionSize(3), 13);
        QCOMPARE(view.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(view.horizontalHeader()->isHidden());
        QVERIFY(view.verticalHeader()->isHidden());
        QVERIFY(view.showGrid());
        QCOMPARE(view.selectionMode(), QAbstractItemView::ContiguousSelection);
        QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!view.tabKeyNavigation());
    }

    void typedCharactersAreReportedNotSearched() {
        StringGrid grid(3, 3);
        grid.SetCell(2, 2, "N");
        ShownView shown(grid);
        GridView& view = shown.view;
        QSignalSpy typed(&view, &GridView::characterTyped);
        QTest::keyClick(&view, 'N');
        // The euro sign has no key code here, so the event carries it as text only. The view must
        // report it as the grid's own byte, 0x80.
        QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, QStringLiteral(u"€"), {});
        QCOMPARE(typed.count(), 2);
        QCOMPARE(typed.at(0).at(0).value<char>(), 'N');
        QCOMPARE(typed.at(1).at(0).value<char>(), '\x80');
        // No search moved the current cell to the "N".
        QCOMPARE(grid.Col(), 0);
        QCOMPARE(grid.Row(), 0);
        // Neither Backspace nor a Ctrl combination is a typed character, so the count stays at 2.
        QTest::keyClick(&view, Qt::Key_Backspace);
        QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(typed.count(), 2);
    }

    void movingTheCurrentCellMirrorsItIntoTheGrid() {
        StringGrid grid(20, 4);
        ShownView shown(grid);
        GridView& view = shown.view;
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(grid.Row(), 1);
        QTest::keyClick(&view, Qt::Key_End);
        // End goes to the last column of the row, 19 of 0 to 19, which lies outside the six or so
        // in view.
        QCOMPARE(grid.Col(), 19);
        // Leaving the visible columns scrolls, and the first visible column follows.
        QVERIFY(grid.LeftCol() > 0);
        // The scroll bar counts whole columns and not pixels, so its value can be compared with
        // LeftCol directly.
        QCOMPARE(grid.LeftCol(), view.horizontalScrollBar()->value());
    }

    void aRightClickMakesTheCellUnderThePointerCurrent() {
        StringGrid grid(6, 2);
        ShownView shown(grid);
        GridView& view = shown.view;
        // Puts the current cell at column 1, row 0 first, so that the right click has to change
        // both column and row.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(view.model()->index(0, 1)).center());
        QCOMPARE(grid.Col(), 1);
        QTest::mouseClick(view.viewport(), Qt::RightButton, {},
                          view.visualRect(view.model()->index(1, 4)).center());
        QCOMPARE(grid.Col(), 4);
        QCOMPARE(grid.Row(), 1);
    }

    void refreshShowsTheGridsFirstColumnAndCurrentCell() {
        StringGrid grid(40, 2);
        ShownView shown(grid);
        GridView& view = shown.view;
        // Created after the view is shown, so signals from its first layout are not counted.
        QSignalSpy leftColChanges(&view, &GridView::leftColChanged);
        grid.SetLeftCol(12);
        // Column 13 is already in view when 12 is the first, so making it current causes no
        // further scrolling.
        grid.SetCurrent(13, 1);
        view.refreshFromGrid();
        QCOMPARE(view.horizontalScrollBar()->value(), 12);
        QCOMPARE(view.currentIndex(), view.model()->index(1, 13));
        // The grid already held that column, so nobody is told it changed.
        QCOMPARE(leftColChanges.count(), 0);
    }

    // 20 conditions: a million rules, as wide as the grid ever gets.
    void aMillionColumnsScrollAndPaint() {
        NoPlatform platform;
        verilune::TfrmConditions conditions;
        verilune::TfrmActions actions;
        verilune::TfrmDecisionTable table(conditions, actions, platform);
        // Each condition doubles the number of rules, so 20 of them give 1 << 20 = 1,048,576
        // columns.
        for (int i = 0; i < verilune::TfrmDecisionTable::MaxConditions; ++i) {
            table.mmoConditions2.Append("condition " + std::to_string(i));
        }
        table.BuildConditionMatrix(table.sgrConditions);
        QCOMPARE(table.sgrConditions.ColCount(), 1 << 20);

        ShownView shown(table.sgrConditions);
        GridView& view = shown.view;
        QCOMPARE(view.model()->columnCount(), 1 << 20);

        QScrollBar& bar = *view.horizontalScrollBar();
        for (const int left : {1, 4096, 524288}) {
            bar.setValue(left);
            QCOMPARE(table.sgrConditions.LeftCol(), left);
            QCOMPARE(view.indexAt(QPoint(1, 1)).column(), left);
            // grab() renders the view into a pixmap, which makes it paint the cells at this
            // position.
            QVERIFY(!view.grab().isNull());
        }
        // Scrolled to the end, the last column lies against the right edge.
        bar.setValue(bar.maximum());
        QCOMPARE(table.sgrConditions.LeftCol(), bar.maximum());
        // Two pixels in from the right edge must still hit the last column, number 1,048,575.
        QCOMPARE(view.indexAt(QPoint(view.viewport()->width() - 2, 1)).column(), (1 << 20) - 1);
        QVERIFY(!view.grab().isNull());
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(table.sgrConditions.Col(), (1 << 20) - 1);
        // The condition in the last row changes with every rule, so the last two columns hold Y
        // and then N.
        QCOMPARE(Shown(view, (1 << 20) - 1, 19), QStringLiteral("N"));
        QCOMPARE(Shown(view, (1 << 20) - 2, 19), QStringLiteral("Y"));
    }
};

QTEST_MAIN(GridTest)
#include "GridTest.moc"
