// File, Export to PDF as the user meets it: a table of too many pages is refused before any file
// dialog opens, and the pages are drawn off the window's thread as stoppable work, whose Cancel
// leaves the old file whole and says nothing.
#include <QtTest>

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QProgressDialog>

#include "CommandRunner.h"
#include "Desktop.h"
#include "GuiTestSupport.h"
#include "MessageDialog.h"
#include "PrintCommands.h"
#include "print/PdfExport.h"
#include "units/Error.h"

namespace {

// Every modal window that opens while it lives, by its class and, for a message, its text. A
// message is closed with OK, a file dialog cancelled; the progress of long work is left alone.
class ModalWatch {
public:
    ModalWatch() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(5);
    }
    QStringList seen;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == last_ ||
            qobject_cast<QProgressDialog*>(modal) != nullptr) {
            return;
        }
        last_ = modal;
        if (auto* message = qobject_cast<verilune::MessageDialog*>(modal)) {
            seen << QStringLiteral("message: ") + message->text();
            message->okButton()->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            seen << QStringLiteral("file dialog");
            files->reject();
        } else {
            seen << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    }
    QTimer poll_;
    QPointer<QWidget> last_;
};

QStringList Conditions(int count) {
    QStringList names;
    for (int c = 0; c < count; ++c) {
        names << QStringLiteral("c%1").arg(c);
    }
    return names;
}

} // namespace

class PdfExportTest : public verilune::test::WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(desktop_.start()); }
    void cleanup() { desktop_.end(); }

    void aTableOfTooManyPagesIsRefusedBeforeAnyFileDialog() {
        // 131072 rules: more pages than a printout may have.
        verilune::test::BuildTable(window(), Conditions(17), {QStringLiteral("act")});
        QCOMPARE(forms().frmDecisionTable.sgrConditions.ColCount(), 1 << 17);
        const ModalWatch watch;
        window().printing->ExportPdf1->trigger();
        QTRY_COMPARE(watch.seen.size(), 1);
        QString refusal;
        try {
            verilune::CheckTablePdfPages(forms().frmDecisionTable);
        } catch (const verilune::Error& error) {
            refusal = QString::fromStdString(error.what());
        }
        QVERIFY(refusal.startsWith(QStringLiteral("The table would take ")));
        QCOMPARE(watch.seen.front(), QStringLiteral("message: ") + refusal);
        // Nothing more opens once the refusal is closed.
        QTest::qWait(100);
        QCOMPARE(watch.seen.size(), 1);
    }

    void aCancelWhileThePagesAreDrawnLeavesTheOldFileAndSaysNothing() {
        // 16384 rules, some 860 pages.
        verilune::test::BuildTable(window(), Conditions(14), {QStringLiteral("act")});
        const QString pdf = folder_.filePath(QStringLiteral("plan.pdf"));
        const QByteArray old = "%PDF-1.4 the old export\n";
        {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QStringList before = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden);
        // The user's Cancel, as soon as the window's thread is free while the command runs:
        // it is free only when the pages are drawn elsewhere.
        verilune::CommandRunner& runner = window().commandRunner();
        bool stoppedWhileRunning = false;
        QTimer::singleShot(0, &window(), [&] {
            stoppedWhileRunning = runner.stoppable();
            runner.requestStop();
        });
        const ModalWatch watch;
        window().printing->exportPdf(pdf);
        QVERIFY(stoppedWhileRunning);
        QVERIFY2(watch.seen.isEmpty(), qPrintable(watch.seen.join(u'\n')));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    // A write that fails on the work's thread is reported in the error box, as on the window's.
    void aFailedWriteIsReportedOnce() {
        verilune::test::BuildTable(window(), Conditions(3), {QStringLiteral("act")});
        const QString pdf = folder_.filePath(QStringLiteral("no such folder/plan.pdf"));
        const ModalWatch watch;
        window().printing->exportPdf(pdf);
        QTRY_COMPARE(watch.seen.size(), 1);
        QVERIFY2(watch.seen.front().startsWith(QStringLiteral("message: ")) &&
                     watch.seen.front().contains(QStringLiteral("plan.pdf")),
                 qPrintable(watch.seen.front()));
        QVERIFY(!QFile::exists(pdf));
        QTest::qWait(50);
        QCOMPARE(watch.seen.size(), 1);
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(PdfExportTest)
#include "PdfExportTest.moc"
