/*
 * Puts real message boxes on the screen and checks how they lay out, copy and answer. A finding
 * built by CompletenessFinding, or a literal text, goes into a ShownDialog, which returns only
 * once its window is exposed, because line breaks and scroll ranges depend on the real size. The
 * tests then read the wrapped lines back from the dialog's text view and compare them with the
 * text that went in.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "MessageDialog.h"
#include "WrappedTextView.h"
#include "table/CheckMessages.h"

using verilune::CompletenessMessage;
using verilune::MessageDialog;
using verilune::WrappedTextView;

namespace {

// The completeness finding for a table of the given number of rules, none of them marked.
QString CompletenessFinding(int rules) {
    std::string list;
    for (int rule = 0; rule < rules; ++rule) {
        list += std::to_string(rule) + ",";
    }
    // Drops the comma after the last rule, so 3 gives "0,1,2". The count must be at least 1, since
    // pop_back on an empty string is undefined.
    list.pop_back();
    return QString::fromStdString(CompletenessMessage(list));
}

// Puts nothing between the lines, so a text without line feeds comes back exactly, while one with
// them comes back shorter by their number.
QString Joined(const WrappedTextView& view) {
    QString joined;
    for (int line = 0; line < view.lineCount(); ++line) {
        joined += view.line(line);
    }
    return joined;
}

struct ShownDialog {
    explicit ShownDialog(const QString& text)
        : dialog(QMessageBox::NoIcon, QStringLiteral("Verilune"), text, nullptr) {
        dialog.show();
        // qFatal ends the whole run, whereas a failed QVERIFY would only leave the constructor and
        // let the test measure a window that is not there.
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            qFatal("the message box never appeared");
        }
    }
    MessageDialog dialog;
};

} // namespace

class MessageDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Every piece of the text is on show, in order, none wider than the view, and the pieces
    // together are the text: wrapping only breaks the display.
    void longFindingsWrapIntoLinesThatAreTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("consistent") << QStringLiteral("Decision table is OK");
        QTest::newRow("pair") << QStringLiteral(
            "The table is not consistent, columns 1 and 2 are an impossible combination");
        QTest::newRow("64 rules") << CompletenessFinding(64);
        QTest::newRow("path without breaks")
            << QStringLiteral("Cannot open file /") + QString(300, u'd') + QStringLiteral(".dtf");
        QTest::newRow("line feeds") << QStringLiteral("first\nsecond\n\nfourth");
    }
    void longFindingsWrapIntoLinesThatAreTheText() {
        QFETCH(QString, text);
        ShownDialog shown(text);
        const WrappedTextView& view = *shown.dialog.textView();
        QCOMPARE(shown.dialog.text(), text);
        QString joined = Joined(view);
        // For "first\nsecond\n\nfourth" the lines hold 5 + 6 + 0 + 6 = 17 characters, and the 3
        // line feeds make up the 20 of the text.
        QCOMPARE(joined.size() + text.count(u'\n'), text.size());
        joined.clear();
        for (int line = 0; line < view.lineCount(); ++line) {
            joined += view.line(line) + (line + 1 < view.lineCount() ? QStringLiteral("\n") : "");
            QVERIFY2(view.fontMetrics().horizontalAdvance(view.line(line)) <=
                         view.viewport()->width(),
                     qPrintable(view.line(line)));
        }
        if (!text.contains(u'\n')) {
            QCOMPARE(Joined(view), text);
        } else {
            QCOMPARE(joined, text);
        }
        // A maximum of 0 leaves nothing to scroll to, so all lines are visible at once.
        QCOMPARE(view.verticalScrollBar()->maximum(), 0);
    }

    // Numbers are not cut in two: a line ends after a comma.
    void findingsBreakAfterACommaOnly() {
        ShownDialog shown(CompletenessFinding(200));
        const WrappedTextView& view = *shown.dialog.textView();
        QVERIFY(view.lineCount() > 2);
        // The first and last lines are left out; the last stops where the text ends, not at a
        // break. More than two lines are required above so that this loop checks something.
        for (int line = 1; line + 1 < view.lineCount(); ++line) {
            QVERIFY2(view.line(line).endsWith(u','), qPrintable(view.line(line)));
        }
    }

    // A finding taller than the screen stays on the screen and scrolls to its last rule.
    void aFindingTallerThanTheScreenScrolls() {
        const QString text = CompletenessFinding(1 << 16);
        ShownDialog shown(text);
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        QVERIFY(shown.dialog.frameGeometry().height() <= screen.height());
        QVERIFY(shown.dialog.frameGeometry().width() <= screen.width());
        WrappedTextView& view = *shown.dialog.textView();
        QScrollBar& bar = *view.verticalScrollBar();
        QVERIFY(bar.isVisible());
        QVERIFY(bar.maximum() > 0);
        QCOMPARE(Joined(view), text);
        // 1 << 16 rules are numbered 0 to 65535, so this ending shows that the tail was not cut
        // off.
        QVERIFY(view.line(view.lineCount() - 1).endsWith(QStringLiteral("65535")));
    }

    void ctrlCCopiesTheWholeText() {
        const QString text = CompletenessFinding(300);
        ShownDialog shown(text);
        // The key goes to the dialog itself, not to its text view.
        QTest::keyClick(&shown.dialog, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    void enterAnswersOk() {
        ShownDialog shown(QStringLiteral("Decision table is OK"));
        QTest::keyClick(shown.dialog.okButton(), Qt::Key_Return);
        QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(MessageDialogTest)
#include "MessageDialogTest.moc"
