/*
 * Checks how QtPlatform turns the program's plain requests into Qt ones: filter strings into name
 * filters, a registry-style key into settings names, and questions, messages and file dialogs into
 * modal windows. Each test that needs a platform makes its own and calls it directly, with no main
 * window. The dialog calls return only when their window is closed, so a handler queued with
 * WhenModalOpens beforehand inspects the window and answers it. The test then compares the
 * returned value, or the settings object the call was given.
 */
#include <QtTest>

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "MessageDialog.h"
#include "QtPlatform.h"
#include "QtSettingsStore.h"

using verilune::FileDialogSettings;
using verilune::QtPlatform;
using verilune::SaveAnswer;
using verilune::test::ChooseFile;
using verilune::test::WhenModalOpens;

// Lets the answer be held in a QVariant, which the data rows below need for a column of this type.
// It has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(SaveAnswer)

namespace {

// Ends the whole run when the window is of another kind: a reference cannot be empty, and QVERIFY
// does not fit a function that returns a value.
QMessageBox& AsMessageBox(QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (box == nullptr) {
        qFatal("the modal window is not a message box");
    }
    return *box;
}

} // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    // A handler whose window never opened would still be waiting and could answer a window of the
    // next test.
    void cleanup() { verilune::test::CancelPendingModalActions(); }

    // A filter string alternates titles and patterns, parted by bars. The pattern *.* becomes a
    // plain * because Qt would otherwise want a dot in the name, and the semicolons between
    // several patterns become spaces.
    void filtersBecomeQtNameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("none") << QString() << QStringList();
        QTest::newRow("table files") << QStringLiteral("Verilune file|*.dtf|All files|*.*")
                                     << QStringList{QStringLiteral("Verilune file (*.dtf)"),
                                                    QStringLiteral("All files (*)")};
        QTest::newRow("several patterns") << QStringLiteral("Web page|*.html;*.htm")
                                          << QStringList{QStringLiteral("Web page (*.html *.htm)")};
    }
    void filtersBecomeQtNameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(verilune::NameFilters(filter.toStdString()), nameFilters);
    }

    void theSettingsKeyNamesOrganisationAndApplication() {
        // The leading Software part is dropped, the next two parts are the organisation and the
        // application, and the backslash at the end adds no empty name.
        const auto names = verilune::ParseSettingsKey("\\Software\\Marrowby Software\\Verilune\\");
        QCOMPARE(names.organization, QStringLiteral("Marrowby Software"));
        QCOMPARE(names.application, QStringLiteral("Verilune"));
    }

    void aSectionKeepsItsValuesInOrderAndIsReplacedWhole() {
        // Declared first so that it outlives the stores and the QSettings object used below.
        verilune::test::TemporarySettings folder;
        QtPlatform platform;
        std::vector<std::string> names;
        // Twelve entries, because with more than nine an order by text would put 10 before 2 and
        // the list would come back shuffled.
        for (int i = 1; i <= 12; ++i) {
            names.push_back("/tables/t" + std::to_string(i) + ".dtf");
        }
        {
            auto store = platform.OpenSettings("\\Software\\Marrowby Software\\Verilune\\");
            QVERIFY(store->ReadSection("Recent").empty());
            store->WriteSection("Recent", names);
        }
        {
            // A second store reads the list, so the names must have been kept outside the first
            // one, which is gone by now.
            auto store = platform.OpenSettings("\\Software\\Marrowby Software\\Verilune\\");
            QCOMPARE(store->ReadSection("Recent"), names);
            store->WriteSection("Recent", {"/only.dtf"});
        }
        // Looks at the stored keys themselves: entries are numbered from 1.
        QSettings settings(QStringLiteral("Marrowby Software"), QStringLiteral("Verilune"));
        QCOMPARE(settings.value(QStringLiteral("Recent/1")).toString(),
                 QStringLiteral("/only.dtf"));
        // Writing one name over twelve must also remove the keys 2 to 12, or a later read could
        // bring old names back.
        QVERIFY(!settings.contains(QStringLiteral("Recent/2")));
    }

    void theSaveQuestionAnswers_data() {
        // Each row uses either a key or a button, and 0 marks the one that is not used.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<SaveAnswer>("answer");
        QTest::newRow("Yes") << 0 << int(QMessageBox::Yes) << SaveAnswer::Yes;
        QTest::newRow("No") << 0 << int(QMessageBox::No) << SaveAnswer::No;
        QTest::newRow("Cancel") << 0 << int(QMessageBox::Cancel) << SaveAnswer::Cancel;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << SaveAnswer::Cancel;
        QTest::newRow("Enter, the default") << int(Qt::Key_Return) << 0 << SaveAnswer::Yes;
    }
    void theSaveQuestionAnswers() {
        QFETCH(int, key);
        QFETCH(int, button);
        QFETCH(SaveAnswer, answer);
        QtPlatform platform;
        WhenModalOpens([=](QWidget& modal) {
            QMessageBox& box = AsMessageBox(modal);
            QCOMPARE(box.windowTitle(), QStringLiteral("Confirm"));
            QCOMPARE(box.text(), QStringLiteral("Do you want to save the table?"));
            QCOMPARE(box.icon(), QMessageBox::Question);
            QCOMPARE(box.standardButtons(),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // The cast gives both sides the same type, which QCOMPARE needs: defaultButton returns
            // a QPushButton and button a QAbstractButton.
            QCOMPARE(static_cast<QAbstractButton*>(box.defaultButton()),
                     box.button(QMessageBox::Yes));
            if (key != 0) {
                // Escape presses the box's Cancel button and Return its default button, so these
                // rows test the choice of buttons and not only the clicks.
                QTest::keyClick(&box, static_cast<Qt::Key>(key));
            } else {
                box.button(static_cast<QMessageBox::StandardButton>(button))->click();
            }
        });
        QCOMPARE(platform.AskSaveQuestion("Do you want to save the table?"), answer);
    }

    void aChoiceOfItemsGivesTheIndexOrNothing_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("the second chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void aChoiceOfItemsGivesTheIndexOrNothing() {
        QFETCH(bool, accept);
        QtPlatform platform;
        // What the dialog showed, read before it is closed and compared once the call returns.
        QString title;
        QString label;
        QStringList items;
        WhenModalOpens([&, accept](QWidget& modal) {
            auto* dialog = qobject_cast<QInputDialog*>(&modal);
            // A window of another kind is closed so that ChooseItem can return. The title and
            // items then stay empty and the comparisons below fail, instead of the test waiting
            // for ever.
            if (dialog == nullptr) {
                modal.close();
                return;
            }
            title = dialog->windowTitle();
            label = dialog->labelText();
            items = dialog->comboBoxItems();
            if (accept) {
                // Choosing by text selects the second entry, and value(1) gives an empty string
                // instead of failing if the list is too short.
                dialog->setTextValue(items.value(1));
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        // The items are handed over as single-byte text: the byte E9 has to appear in the dialog
        // as é.
        const std::optional<std::size_t> chosen =
            platform.ChooseItem("Which one?", {"Approve", "R\xE9view"});
        QCOMPARE(title, QStringLiteral("Verilune"));
        QCOMPARE(label, QStringLiteral("Which one?"));
        QCOMPARE(items, (QStringList{QStringLiteral("Approve"), QStringLiteral("R\u00E9view")}));
        QCOMPARE(chosen.has_value(), accept);
        if (accept) {
            // The index counts from 0, so the second item, Review with its accent, is 1; a
            // cancelled dialog gives no value at all.
            QCOMPARE(*chosen, std::size_t{1});
        }
    }

    void theCloseButtonOfTheSaveQuestionCancels() {
        QtPlatform platform;
        // Closing the window presses no button, yet it must count as Cancel, so that the table is
        // neither saved nor given up.
        WhenModalOpens([](QWidget& modal) { modal.close(); });
        QCOMPARE(platform.AskSaveQuestion("Do you want to save the table?"), SaveAnswer::Cancel);
    }

    void messagesAndErrorsCarryTheApplicationTitle_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("icon");
        // The message and the error show the same text under the same title, so the icon is what
        // tells them apart.
        QTest::newRow("message") << false << int(QMessageBox::NoIcon);
        QTest::newRow("error") << true << int(QMessageBox::Critical);
    }
    void messagesAndErrorsCarryTheApplicationTitle() {
        QFETCH(bool, error);
        QFETCH(int, icon);
        QtPlatform platform;
        WhenModalOpens([=](QWidget& modal) {
            auto* box = qobject_cast<verilune::MessageDialog*>(&modal);
            QVERIFY(box != nullptr);
            QCOMPARE(box->windowTitle(), QStringLiteral("Verilune"));
            QCOMPARE(box->text(), QStringLiteral("Decision table is OK"));
            QCOMPARE(int(box->icon()), icon);
            // Both have a single button, as there is nothing to choose.
            QCOMPARE(box->findChildren<QPushButton*>().size(), 1);
            box->okButton()->click();
        });
        if (error) {
            platform.ShowError("Decision table is OK");
        } else {
            platform.ShowMessage("Decision table is OK");
        }
    }

    void theSaveDialogProposesAndRemembers() {
        QTemporaryDir folder;
        const QString chosen = folder.filePath(QStringLiteral("order"));
        FileDialogSettings settings;
        settings.filter = "Verilune file|*.dtf|All files|*.*";
        settings.defaultExt = "dtf";
        settings.fileName = folder.filePath(QStringLiteral("old.dtf")).toStdString();
        // The filter index counts from 1, so 2 is "All files", which the dialog must show as
        // selected when it opens.
        settings.filterIndex = 2;
        QtPlatform platform;
        WhenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            // The option is a negative one: while it is unset, the dialog asks before an existing
            // file is replaced.
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("dtf"));
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("All files (*)"));
            QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                     QStringLiteral("old.dtf"));
            dialog->selectNameFilter(QStringLiteral("Verilune file (*.dtf)"));
            ChooseFile(*dialog, chosen);
            // accept is protected in QFileDialog but public in QDialog. The call through the base
            // is virtual, so the file dialog's own accept still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(platform.RunSaveDialog(settings));
        // The name was chosen as "order", without an extension, and comes back as order.dtf
        // through the default suffix.
        QCOMPARE(QString::fromStdString(settings.fileName), chosen + QStringLiteral(".dtf"));
        // The filter picked in the dialog is written back too: 2 went in, and the first filter
        // gives 1.
        QCOMPARE(settings.filterIndex, 1);
    }

    void aCancelledDialogChangesNothing() {
        FileDialogSettings settings;
        settings.fileName = "/tables/kept.dtf";
        QtPlatform platform;
        WhenModalOpens([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->reject(); });
        QVERIFY(!platform.RunOpenDialog(settings));
        QCOMPARE(settings.fileName, std::string("/tables/kept.dtf"));
        // The index was not set above, so 1 is the value the settings start with, and the
        // cancelled dialog has left it alone.
        QCOMPARE(settings.filterIndex, 1);
    }
};

QTEST_MAIN(QtPlatformTest)
#include "QtPlatformTest.moc"
