#include <QtTest>

#include <QMessageBox>
#include <QTemporaryDir>
#include <csignal>

#include "GuiTestSupport.h"
#include "MessageDialog.h"
#include "TablePage.h"
#include "TerminationSignals.h"

using verilune::test::BuildTable;
using verilune::test::ClickCell;
using verilune::test::RowText;
using verilune::test::WhenModalOpens;

// How the window ends and what it keeps: the save prompt on a close, the desktop session's end, a
// termination signal, and the recovery file the autosave writes.
class WindowCloseTest : public verilune::test::WindowTest {
    Q_OBJECT

private:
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

    // A table of one condition and one action whose rule holds a mark typed since.
    void leaveUnsavedWork(int rule) {
        BuildTable(window(), {"A"}, {"act"});
        ClickCell(*table().sgrActions, rule, 0);
        QTest::keyClick(table().sgrActions, 'X');
    }

private slots:
    void init() {
        removeRecoveryFiles();
        QVERIFY(desktop_.start());
    }

    void cleanup() {
        desktop_.end();
        removeRecoveryFiles();
    }

    void closingAModifiedTableAsksTheSavePrompt() {
        leaveUnsavedWork(0);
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
        QVERIFY(forms().frmDecisionTable.Modified());
        bool asked = false;
        WhenModalOpens([&](QWidget& modal) {
            asked = true;
            qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Cancel)->click();
        });
        QTest::keyClick(window().conditionsPage->mmoCondVars, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(asked);
        QVERIFY(window().isVisible());
    }

    // The session's answer covers the close that ends the session (it comes with the
    // application's quit); a session not ended after all leaves every later close asking.
    void aSessionNotEndedAfterAllAsksAgainOnClose() {
        leaveUnsavedWork(0);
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
        leaveUnsavedWork(1);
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

        desktop_.end();
        QString question;
        WhenModalOpens([&](QWidget& modal) {
            auto& box = *qobject_cast<QMessageBox*>(&modal);
            question = box.text();
            box.escapeButton()->click();
        });
        QVERIFY(desktop_.start());
        QVERIFY2(question.contains(QStringLiteral("restore")), qPrintable(question));
        QCOMPARE(RowText(forms().frmDecisionTable.sgrActions, 0), QStringLiteral("-X"));
        QVERIFY(forms().frmDecisionTable.Modified());
        QVERIFY(forms().frmDecisionTableMain.CurrentFileName.empty());
    }

    // Unsaved work goes to the recovery file every interval (one second here), in a file of
    // the run's own when a link stands in the usual one's place; neither the autosave nor a
    // termination signal writes through the link.
    void theAutosaveKeepsUnsavedWorkAndNeverWritesThroughALink() {
        desktop_.end();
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
        QVERIFY(desktop_.start());
        qunsetenv("VERILUNE_AUTOSAVE_SECONDS");
        QTRY_VERIFY(reported.contains(QStringLiteral("left alone")));
        verilune::TerminationSignals termination;
        connect(&termination, &verilune::TerminationSignals::received, &window(),
                &verilune::MainWindow::endWithoutPrompt);
        leaveUnsavedWork(1);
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
        desktop_.end();
        QFile::remove(own);
        QFile::remove(recoveryFile());
    }
};

QTEST_MAIN(WindowCloseTest)
#include "WindowCloseTest.moc"
