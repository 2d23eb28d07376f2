// The desktop program's command line: the file it opens at start, and --help and --version.
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>

#include "ConditionsPage.h"
#include "Desktop.h"
#include "GuiTestSupport.h"
#include "MessageDialog.h"
#include "StartArguments.h"
#include "TablePage.h"
#include "app/FormAbout.h"
#include "app/VersionInfo.h"

using verilune::Desktop;
using verilune::Page;
using verilune::StartArguments;

namespace {

QString DataFile(const QString& name) {
    return QStringLiteral(VERILUNE_TEST_DATA "/") + name;
}

// A relative name is resolved against the working folder at the moment of the call, so a test that
// changes that folder has to mind when it calls this.
std::string FullPath(const QString& file) {
    return QFileInfo(file).absoluteFilePath().toStdString();
}

} // namespace

// One half of the tests drives a Desktop inside this process through openFile, and the other half
// runs the built program as a child process and reads its output and exit code. QtTest calls init
// and cleanup around every test function and every data row, so each row gets a fresh Desktop and
// nothing opened by one row reaches the next.
class StartArgumentsTest : public QObject {
    Q_OBJECT

private:
    // Created before desktop_ and released after it, so the temporary settings are in place for
    // the whole life of the Desktop.
    std::unique_ptr<verilune::test::TemporarySettings> settings_;
    std::unique_ptr<Desktop> desktop_;

    // Both accessors return references into desktop_, so they may be used only between init and
    // cleanup.
    verilune::TfrmDecisionTableMain& mainForm() { return desktop_->forms.frmDecisionTableMain; }
    const verilune::TfrmDecisionTable& table() { return desktop_->forms.frmDecisionTable; }

    // The program as main() starts it with the file argument.
    void startWith(const QString& file) {
        desktop_->window.show();
        desktop_->window.activateWindow();
        // A file that cannot be opened brings up an error box from within this call, so a test
        // that expects one registers its WhenModalOpens handler before it calls startWith.
        desktop_->openFile(file);
    }

    // The folder is looked up on each call, so the path follows the test mode that initTestCase
    // switches on before the first init.
    static QString recoveryFile() {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
               QStringLiteral("/recovery.dtf");
    }

    // The program run to its end where no display is (over ssh, in a script), with a runtime
    // folder of its own so that Qt has nothing to say about a missing one.
    void runProgram(QProcess& program, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too, because a value inherited from the test run, such as
        // "offscreen", would let the program start a GUI without a display and hide the case
        // tested here.
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(display));
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder_.path());
        // The environment has to be set before start(), as a process that is already running does
        // not pick it up.
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VERILUNE_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
    }

    // One folder serves all runs of the program and is deleted with the test object. QTemporaryDir
    // creates it for its owner alone, which is what a runtime folder must be.
    QTemporaryDir runtimeFolder_;

private slots:
    void initTestCase() {
        // A recovery file left by another run would be offered first; tests have a folder of
        // their own for it.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() {
        // Each test starts with an empty recent list.
        settings_ = std::make_unique<verilune::test::TemporarySettings>();
        // This comes before the Desktop is built, so no recovery file from the test before can be
        // offered. Where there is no such file, remove() just returns false, which is ignored.
        QFile::remove(recoveryFile());
        desktop_ = std::make_unique<Desktop>();
    }

    void cleanup() {
        // A test that stopped at a failed check may leave a modal handler waiting that refers to
        // its local variables, so it is dropped before the next test can open a box.
        verilune::test::CancelPendingModalActions();
        desktop_.reset();
        settings_.reset();
    }

    void theCommandLineNamesAtMostOneFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("file");
        // The first entry of each list is the program's own name, as in argv, and never counts as
        // a file.
        QTest::newRow("none") << QStringList{"verilune"} << true << QString();
        QTest::newRow("one") << QStringList{"verilune", "plan.dtf"} << true << "plan.dtf";
        // After "--" nothing is read as an option, so "-v.dtf" is taken as a file name despite its
        // dash.
        QTest::newRow("a name like an option")
            << QStringList{"verilune", "--", "-v.dtf"} << true << "-v.dtf";
        QTest::newRow("two") << QStringList{"verilune", "a.dtf", "b.dtf"} << false << QString();
        // Covers a value in a separate argument, a value joined with "=", and an option without
        // one. "offscreen" must not be counted as a file, or this row would have two files and be
        // refused.
        QTest::newRow("Qt's window options around one")
            << QStringList{"verilune",       "-platform", "offscreen",
                           "--style=fusion", "plan.dtf",  "-reverse"}
            << true << "plan.dtf";
        QTest::newRow("unknown option") << QStringList{"verilune", "--open"} << false << QString();
    }

    void theCommandLineNamesAtMostOneFile() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(QString, file);
        StartArguments parsed;
        QCOMPARE(parsed.parse(arguments), valid);
        // The error text is empty exactly when parse() succeeds, so a refused command line always
        // has something to show.
        QCOMPARE(parsed.errorText().isEmpty(), valid);
        if (valid) {
            QCOMPARE(parsed.file(), file);
        }
    }

    void aFileArgumentOpensAsFileOpenDoes() {
        startWith(DataFile(QStringLiteral("discount.dtf")));
        const std::string path = FullPath(DataFile(QStringLiteral("discount.dtf")));
        QCOMPARE(mainForm().ActivePage(), Page::Table);
        QVERIFY(!mainForm().PageButtonsEnabled());
        QVERIFY(desktop_->window.tablePage->pnlMain()->isVisible());
        QCOMPARE(table().mmoConditions2.Count(), 2);
        // Two conditions with two answers each give 2 x 2 = 4 rules, one column per rule.
        QCOMPARE(table().sgrConditions.ColCount(), 4);
        QCOMPARE(mainForm().CurrentFileName, path);
        QCOMPARE(mainForm().MRUManager1.Names(), std::vector<std::string>{path});
        // The next Open proposes it, as after a file chosen in the dialog.
        QCOMPARE(mainForm().OpenDialog1.fileName, path);
        QVERIFY(!table().Modified());
    }

    void aRelativeFileArgumentIsTakenFromTheWorkingFolder() {
        const QString before = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(VERILUNE_TEST_DATA));
        startWith(QStringLiteral("discount.dtf"));
        // The old folder is restored before the first check, because a failed QCOMPARE returns at
        // once and would leave later tests in the data folder.
        QDir::setCurrent(before);
        QCOMPARE(mainForm().CurrentFileName, FullPath(DataFile(QStringLiteral("discount.dtf"))));
        QCOMPARE(table().mmoConditions2.Count(), 2);
    }

    void aBadFileArgumentShowsTheErrorAndLeavesTheEmptyDocument_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        const QString missing = DataFile(QStringLiteral("no-such-table.dtf"));
        // A missing file, a folder and a file of another kind share one message, which repeats the
        // path just as it was passed in.
        QTest::newRow("missing") << missing << QStringLiteral("Cannot open file %1.").arg(missing);
        const QString folder = QStringLiteral(VERILUNE_TEST_DATA);
        QTest::newRow("a folder") << folder << QStringLiteral("Cannot open file %1.").arg(folder);
        // A plan file holds none of the table file's tags, so it is no table to open.
        const QString plan = DataFile(QStringLiteral("discount.btt"));
        QTest::newRow("not a table") << plan << QStringLiteral("Cannot open file %1.").arg(plan);
        QTest::newRow("beyond the table's bounds")
            << DataFile(QStringLiteral("hostile/21-conditions.dtf"))
            << QStringLiteral("A decision table can have at most 20 conditions.");
    }

    void aBadFileArgumentShowsTheErrorAndLeavesTheEmptyDocument() {
        QFETCH(QString, file);
        QFETCH(QString, error);
        QString shown;
        verilune::test::WhenModalOpens([&](QWidget& modal) {
            shown = qobject_cast<verilune::MessageDialog*>(&modal)->text();
            modal.close();
        });
        // The empty table's column count is read first and compared after the failed open, so the
        // test does not depend on what that count is.
        const int startColumns = table().sgrConditions.ColCount();
        startWith(file);
        // If no box appeared, shown is still empty and this check fails.
        QCOMPARE(shown, error);
        QCOMPARE(mainForm().ActivePage(), Page::Conditions);
        QVERIFY(desktop_->window.conditionsPage->pnlMain()->isVisible());
        QVERIFY(mainForm().PageButtonsEnabled());
        QVERIFY(mainForm().CurrentFileName.empty());
        QVERIFY(mainForm().MRUManager1.Names().empty());
        QCOMPARE(table().mmoConditions2.Count(), 0);
        QCOMPARE(table().sgrConditions.ColCount(), startColumns);
        QVERIFY(!table().Modified());
    }

    void theProgramAnswersHelpVersionAndAWrongCommandLineWithoutAWindow_data() {
        // A data function runs before init, when no Desktop exists yet, so the version is read
        // from an About box made just for this.
        verilune::TAboutBox about(verilune::ProgramVersionInfo());
        about.FormCreate();
        const QString version = QString::fromStdString(about.Version).section(u' ', -1);
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        // The version is the About box's ("Version : 0.2.0.0").
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QStringLiteral("Verilune %1\n").arg(version) << QString();
        // Qt's own options for its windows are no wrong command line.
        QTest::newRow("a display option")
            << QStringList{"-platform", "xcb", "--version"} << 0
            << QStringLiteral("Verilune %1\n").arg(version) << QString();
        // A wrong command line ends with exit code 1 and its message on standard error, leaving
        // standard output empty for a script that reads it.
        QTest::newRow("two files") << QStringList{"a.dtf", "b.dtf"} << 1 << QString()
                                   << QStringLiteral("Verilune: Open one file at a time.\n");
        QTest::newRow("unknown option") << QStringList{"--open"} << 1 << QString()
                                        << QStringLiteral("Verilune: Unknown option 'open'.\n");
        // "fusion" is the value of -style, so the files counted are a.dtf and b.dtf.
        QTest::newRow("two files and a display option")
            << QStringList{"a.dtf", "-style", "fusion", "b.dtf"} << 1 << QString()
            << QStringLiteral("Verilune: Open one file at a time.\n");
    }

    void theProgramAnswersHelpVersionAndAWrongCommandLineWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QProcess program;
        runProgram(program, arguments);
        // Checked first because the exit code means something only after a normal exit. A program
        // that tried to open a window here would abort for lack of a display.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), output);
        // The whole of standard error is compared, so a single warning from Qt would fail the row.
        // This is why runProgram provides a runtime folder.
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
    }

    void theHelpNamesTheFileAndTheOptions() {
        QProcess program;
        runProgram(program, {QStringLiteral("--help")});
        QCOMPARE(program.exitCode(), 0);
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        // Only these parts are looked for, so the rest of the help can be reworded freely. On a
        // failure the full text is printed.
        for (const char* part : {"Usage:", "[file]", "--help", "--version", "File, Open"}) {
            QVERIFY2(help.contains(QLatin1String(part)), qPrintable(help));
        }
    }
};

QTEST_MAIN(StartArgumentsTest)
#include "StartArgumentsTest.moc"
