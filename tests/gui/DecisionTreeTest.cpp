// Edit, Show decision tree: the window draws the tree the code export writes, exports it as
// SVG (judged by xmllint) and PNG, and a table the export refuses shows the refusal instead.
#include <QtTest>

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

#include "DecisionTreeCommand.h"
#include "DecisionTreeView.h"
#include "DecisionTreeWindow.h"
#include "Desktop.h"
#include "GuiTestSupport.h"
#include "MessageDialog.h"
#include "codegen/CodeGenerator.h"
#include "codegen/Language.h"

using verilune::Desktop;
using verilune::test::WhenModalOpens;

class DecisionTreeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<verilune::test::TemporarySettings> settings_;
    std::unique_ptr<Desktop> desktop_;
    QTemporaryDir folder_;

    verilune::MainWindow& window() { return desktop_->window; }
    verilune::DecisionTreeCommand& command() { return *window().decisionTree; }

private slots:
    void initTestCase() {
        settings_ = std::make_unique<verilune::test::TemporarySettings>();
        QStandardPaths::setTestModeEnabled(true);
    }
    void init() {
        desktop_ = std::make_unique<Desktop>();
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() {
        verilune::test::CancelPendingModalActions();
        desktop_.reset();
    }

    void theWindowDrawsTheExportsTreeAndExportsIt() {
        desktop_->openFile(QStringLiteral(VERILUNE_TEST_DATA "/discount.dtf"));
        command().ShowDecisionTree1->trigger();
        QVERIFY(command().shown);
        const verilune::TreeDrawing& drawing = command().shown->view->drawing();
        const verilune::CodeGeneration generation(desktop_->forms.frmDecisionTable,
                                                  verilune::Languages().front());
        QCOMPARE(drawing.nodes.size(), generation.Drawing().nodes.size());
        // Member? then Order over 100? : three tests' worth of boxes, none hidden.
        QCOMPARE(drawing.nodes.size(), std::size_t{5});
        QVERIFY(!command().shown->note->isVisible());

        const QString svg = folder_.filePath(QStringLiteral("tree.svg"));
        command().shown->exportSvg(svg);
        QFile svgFile(svg);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray text = svgFile.readAll();
        QCOMPARE(text.count("<rect"), 5);
        QCOMPARE(text.count("<line"), 4);
        QVERIFY(text.contains("Order over 100") && text.contains("Give discount") &&
                text.contains("not covered"));
        if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
            QCOMPARE(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svg}),
                     0);
        }
        const QString png = folder_.filePath(QStringLiteral("tree.png"));
        command().shown->exportPng(png);
        const QImage picture(png);
        QCOMPARE(picture.size(), command().shown->view->sceneSize());
    }

    void aRefusedTableShowsTheRefusalAndNoTree() {
        // Conditions without variables: the code export refuses the table.
        desktop_->forms.frmConditions.mmoConditions.SetText("A\r\nB");
        desktop_->forms.frmActions.mmoActionDescs.SetText("act");
        window().dispatch([this] { desktop_->forms.frmDecisionTableMain.bbtDecisionTableClick(); });
        QString shownError;
        WhenModalOpens([&](QWidget& box) {
            shownError = qobject_cast<verilune::MessageDialog*>(&box)->text();
            box.close();
        });
        command().ShowDecisionTree1->trigger();
        QVERIFY(!command().shown);
        QVERIFY2(shownError.contains(QStringLiteral("variable")), qPrintable(shownError));
    }

    void aLargeTreeSaysHowManyNodesAreHidden() {
        QCOMPARE(verilune::HiddenNodesNote(8191, 12, 4096),
                 QStringLiteral("The tree has 8191 nodes; the first 12 levels are shown, 4096 "
                                "nodes are hidden."));
        QCOMPARE(verilune::HiddenNodesNote(5, 3, 0), QString());
    }
};

QTEST_MAIN(DecisionTreeTest)
#include "DecisionTreeTest.moc"
