// Edit, Show decision tree: the window draws the tree the code export writes, exports it as
// SVG (judged by xmllint) and PNG, and a table the export refuses shows the refusal instead. The
// picture's boxes, texts and Y/N edges are the generated code's if structure, node for node.
// A refusal quotes the table's texts as the characters they are.
#include <QtTest>

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "CommandRunner.h"
#include "DecisionTreeCommand.h"
#include "DecisionTreeView.h"
#include "DecisionTreeWindow.h"
#include "Desktop.h"
#include "GuiTestSupport.h"
#include "MessageDialog.h"
#include "codegen/CodeGenerator.h"
#include "codegen/Language.h"
#include "support/WrittenTree.h"

using verilune::test::WhenModalOpens;
using verilune::testing_support::CodegenDocument;
using verilune::testing_support::WrittenTree;

namespace {

// A node of a picture: its text, the index of the node its edge comes from (-1 for the root)
// and the edge's Y or N.
struct Pictured {
    QString text;
    int parent;
    QString branch;
    bool operator==(const Pictured& other) const {
        return text == other.text && parent == other.parent && branch == other.branch;
    }
};

// Puts each node on a line of its own, so a failed comparison prints both trees as readable text.
// A child reached by Y from node 0 reads "text <- 0 Y".
QString Listed(const QList<Pictured>& nodes) {
    QStringList lines;
    for (const Pictured& node : nodes) {
        lines << QStringLiteral("%1 <- %2 %3").arg(node.text).arg(node.parent).arg(node.branch);
    }
    return lines.join(u'\n');
}

// The nodes of the view's SVG picture: each a rect and its text, each edge a line from the
// bottom middle of its parent's rect and its Y or N.
QList<Pictured> NodesOfPicture(const QString& svg) {
    // Captures x, y, width, height and the text. Both patterns are matched against one line of the
    // SVG at a time, so a shape and its text have to stand on the same line.
    static const QRegularExpression rect(QString::fromLatin1(
        R"re(<rect x="([^"]+)" y="([^"]+)" width="([^"]+)" height="([^"]+)".*<text[^>]*>([^<]*)</text>)re"));
    static const QRegularExpression line(
        QString::fromLatin1(R"re(<line x1="([^"]+)" y1="([^"]+)".*<text[^>]*>([^<]*)</text>)re"));
    QList<Pictured> nodes;
    QList<QPointF> bottoms;
    // The latest edge's start and letter, kept until the next box is met. This relies on the
    // picture writing each edge before the box it leads to.
    QPointF edgeFrom;
    QString branch;
    for (const QString& text : svg.split(u'\n')) {
        if (const QRegularExpressionMatch edge = line.match(text); edge.hasMatch()) {
            edgeFrom = {edge.captured(1).toDouble(), edge.captured(2).toDouble()};
            branch = edge.captured(3);
        } else if (const QRegularExpressionMatch box = rect.match(text); box.hasMatch()) {
            int parent = -1;
            // bottoms runs parallel to nodes, so the index found here is the parent's index in the
            // result. For the first box the list is still empty and parent stays -1. The tolerance
            // of 0.5 absorbs the rounding of coordinates written as text.
            for (int i = 0; i < bottoms.size() && !nodes.isEmpty(); ++i) {
                if ((bottoms[i] - edgeFrom).manhattanLength() < 0.5) {
                    parent = i;
                }
            }
            nodes.append({box.captured(5), parent, nodes.isEmpty() ? QString() : branch});
            // The bottom middle of this box, where the edges to its children start: x 10, y 20,
            // width 100 and height 30 give the point (60, 50).
            bottoms.append({box.captured(1).toDouble() + box.captured(3).toDouble() / 2,
                            box.captured(2).toDouble() + box.captured(4).toDouble()});
        }
    }
    return nodes;
}

// The code's tree as the view labels it: a test by its condition's description, a leaf by its
// actions' descriptions.
QList<Pictured> NodesOfCode(const WrittenTree& code, const verilune::RuleSet& rules) {
    QList<Pictured> nodes;
    for (const auto& node : code.Nodes()) {
        QString text;
        // A test's label is "T:" followed by the condition's variable, so substr(2) is the
        // variable to look up. When no condition has it, the text stays empty and the comparison
        // with the picture shows it.
        if (node.label.rfind("T:", 0) == 0) {
            for (const auto& condition : rules.conditions) {
                text = condition.variable == node.label.substr(2)
                           ? QString::fromStdString(condition.description)
                           : text;
            }
        } else if (node.label == "L:uncovered") {
            text = QStringLiteral("not covered");
        } else {
            // The descriptions come in the order of the statements in the leaf, not in the order
            // of the rule set's actions. A leaf without statements gets an empty text, which is
            // what a rule that marks nothing must show.
            QStringList actions;
            for (const std::string& statement : node.statements) {
                for (const auto& action : rules.actions) {
                    if (action.statement == statement) {
                        actions << QString::fromStdString(action.description);
                    }
                }
            }
            text = actions.join(QStringLiteral(", "));
        }
        nodes.append({text, node.parent,
                      node.parent < 0 ? QString()
                      : node.yes      ? QStringLiteral("Y")
                                      : QStringLiteral("N")});
    }
    return nodes;
}

} // namespace

class DecisionTreeTest : public verilune::test::WindowTest {
    Q_OBJECT

private:
    // Receives the exported pictures and the large table; QTemporaryDir deletes the folder and its
    // contents when the test object is destroyed.
    QTemporaryDir folder_;

    verilune::DecisionTreeCommand& command() { return *window().decisionTree; }

private slots:
    void init() { QVERIFY(desktop_.start(verilune::test::TestDesktop::Wait::Exposed)); }
    void cleanup() { desktop_.end(); }

    void theWindowDrawsTheExportsTreeAndExportsIt() {
        desktop_->openFile(QStringLiteral(VERILUNE_TEST_DATA "/discount.dtf"));
        command().ShowDecisionTree1->trigger();
        QVERIFY(command().shown);
        const verilune::TreeDrawing& drawing = command().shown->view->drawing();
        // A second generation from the same table, made independently of the window, gives the
        // node count the window's drawing has to match.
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
        // Every box but the root has one edge leading to it, so 5 boxes need 4 lines.
        QCOMPARE(text.count("<line"), 4);
        QVERIFY(text.contains("Order over 100") && text.contains("Give discount") &&
                text.contains("not covered"));
        // The XML check is skipped where xmllint is not installed; the counts and texts above are
        // checked regardless.
        if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
            QCOMPARE(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svg}),
                     0);
        }
        const QString png = folder_.filePath(QStringLiteral("tree.png"));
        command().shown->exportPng(png);
        const QImage picture(png);
        // One pixel for each unit of the scene. A file that was not written or cannot be read
        // gives a null image of size 0 by 0, so this also catches a failed export.
        QCOMPARE(picture.size(), command().shown->view->sceneSize());
    }

    void thePictureIsTheGeneratedCodesIfStructure_data() {
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QStringList>("actions");
        // Each string is one row of the table and each character in it one rule: with "YN" over
        // "X-" and "-X", the first rule is Y with the first action, the second is N with the
        // second action.
        QTest::newRow("one test") << QStringList{"YN"} << QStringList{"X-", "-X"};
        // The rules are YY, YN and NY, so the input NN reaches no rule and must end in a "not
        // covered" leaf.
        QTest::newRow("an input uncovered") << QStringList{"YYN", "YNY"} << QStringList{"X-X"};
        // All four inputs have a rule, but the third, NY, has no action: its leaf must be told
        // apart from an uncovered one.
        QTest::newRow("a rule that marks nothing")
            << QStringList{"YYNN", "YNYN"} << QStringList{"XX-X"};
        // The rules read Y--, NY-, NNY and NNN. They cover 4, 2, 1 and 1 of the 8 inputs, so
        // nothing is left uncovered.
        QTest::newRow("don't-cares")
            << QStringList{"YNNN", "-YNN", "--YN"} << QStringList{"X--X", "-XX-"};
        QTest::newRow("three conditions") << QStringList{"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}
                                          << QStringList{"X-X-X--X", "-XX--X-X"};
    }
    void thePictureIsTheGeneratedCodesIfStructure() {
        QFETCH(QStringList, conditions);
        QFETCH(QStringList, actions);
        std::vector<std::string> conditionRows;
        std::vector<std::string> actionRows;
        for (const QString& row : conditions) {
            conditionRows.push_back(row.toStdString());
        }
        for (const QString& row : actions) {
            actionRows.push_back(row.toStdString());
        }
        CodegenDocument document;
        document.Set(conditionRows, actionRows);
        const verilune::Language& c = *verilune::FindLanguage("C");
        const verilune::CodeGeneration generation(document.table, c);
        const verilune::DecisionTreeView view(generation);
        // The expected tree is read back from the generated text itself, so the picture is judged
        // against the code and not against the drawing it was made from.
        const WrittenTree code(verilune::GeneratedCode(document.table, c, "t.dtf"));
        const QList<Pictured> pictured = NodesOfPicture(view.toSvg());
        // The counts are compared first for a short message. The lists then compare by position,
        // which requires the picture to write its nodes in the same order as the code, since
        // parents are given as indexes.
        QCOMPARE(pictured.size(), int(code.Nodes().size()));
        QCOMPARE(Listed(pictured), Listed(NodesOfCode(code, generation.Rules())));
    }

    // The table's texts are Windows-1252 bytes; the box shows the characters they stand for.
    void aRefusedTableShowsTheRefusalAndNoTree_data() {
        QTest::addColumn<QByteArray>("conditions");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << QByteArray("A\r\nB") << QStringLiteral("A");
        QTest::newRow("e acute") << QByteArray("Caf\xE9 open") << QStringLiteral(u"Café open");
        QTest::newRow("euro sign") << QByteArray("Over 100 \x80") << QStringLiteral(u"Over 100 €");
        QTest::newRow("quotes and a dash")
            << QByteArray("\x93Gold\x94 \x96 member") << QStringLiteral(u"“Gold” – member");
    }
    void aRefusedTableShowsTheRefusalAndNoTree() {
        QFETCH(QByteArray, conditions);
        QFETCH(QString, quoted);
        // Conditions without variables: the code export refuses the table.
        desktop_->forms.frmConditions.mmoConditions.SetText(conditions.toStdString());
        desktop_->forms.frmActions.mmoActionDescs.SetText("act");
        window().dispatch([this] { desktop_->forms.frmDecisionTableMain.bbtDecisionTableClick(); });
        QString shownError;
        // Has to be arranged before the trigger, because the message box is modal and holds up the
        // trigger until it is closed. The text is copied while the box still exists, and closing
        // it lets the command return.
        WhenModalOpens([&](QWidget& box) {
            shownError = qobject_cast<verilune::MessageDialog*>(&box)->text();
            box.close();
        });
        command().ShowDecisionTree1->trigger();
        // A refusal must leave no tree window behind, not even an empty one.
        QVERIFY(!command().shown);
        QCOMPARE(shownError,
                 QStringLiteral("The condition line 1 (\"%1\") has no variable.").arg(quoted));
    }

    // A Cancel while a large table's tree is built (the exact search over 16 conditions) ends
    // the build and shows no tree.
    void aCancelDuringTheBuildShowsNothing() {
        CodegenDocument document;
        verilune::testing_support::RandomTables(16).Full(document, 16, 4, 4);
        const QString file = folder_.filePath(QStringLiteral("large.dtf"));
        document.table.SaveTable(file.toStdString());
        desktop_->openFile(file);
        verilune::CommandRunner& runner = window().commandRunner();
        bool asked = false;
        QTimer cancel;
        // Polls while the trigger below is still running, as the GUI thread goes on handling
        // events during the work. Waiting for stoppable() keeps the request from coming before
        // there is work to stop, and asked limits it to one.
        connect(&cancel, &QTimer::timeout, this, [&] {
            if (runner.stoppable() && !asked) {
                asked = true;
                runner.requestStop();
            }
        });
        // Started before the trigger, which returns only when the command has ended; a later start
        // would find nothing to cancel.
        cancel.start(1);
        command().ShowDecisionTree1->trigger();
        cancel.stop();
        // Fails when the build ended before the timer ever found it stoppable, so the table must
        // stay large enough to keep the search busy.
        QVERIFY(asked);
        QVERIFY(!command().shown);
        QVERIFY(!runner.running());
    }

    void aLargeTreeSaysHowManyNodesAreHidden() {
        // A full binary tree of 13 levels has 2^13 - 1 = 8191 nodes. The first 12 levels hold 4095
        // of them, which leaves the 4096 of the last level hidden.
        QCOMPARE(verilune::HiddenNodesNote(8191, 12, 4096),
                 QStringLiteral("The tree has 8191 nodes; the first 12 levels are shown, 4096 "
                                "nodes are hidden."));
        // With nothing hidden the note is empty, whatever the other two numbers are.
        QCOMPARE(verilune::HiddenNodesNote(5, 3, 0), QString());
    }
};

QTEST_MAIN(DecisionTreeTest)
#include "DecisionTreeTest.moc"
