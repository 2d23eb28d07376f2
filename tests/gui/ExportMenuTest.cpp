// The Export menu's code entries come from the language list: one more description, Lua's from
// tests/data/languages, is one more entry, after the compiled-in languages and bound to it, and
// before the exports of other kinds.
#include <QtTest>

#include <QMenu>
#include <QMenuBar>

#include "MainMenu.h"
#include "support/ExtraLanguage.h"

class ExportMenuTest : public QObject {
    Q_OBJECT

private slots:
    void everyLanguageOfTheListHasItsEntryInOrder() {
        const std::vector<verilune::Language> languages =
            verilune::testing_support::LanguagesWithLua(VERILUNE_TEST_DATA);
        QMenuBar bar;
        const verilune::MainMenu menu(bar, languages);
        QStringList captions;
        for (const QAction* entry : menu.Export1->actions()) {
            captions << entry->text().remove(u'&');
        }
        QCOMPARE(captions, (QStringList{"to html", "to C", "to Java", "to Python", "to JavaScript",
                                        "to Lua", "to DMN", "to CSV"}));
        QCOMPARE(menu.codeExports.size(), languages.size());
        for (std::size_t i = 0; i < languages.size(); ++i) {
            QCOMPARE(menu.codeExports[i].language, &languages[i]);
            QCOMPARE(menu.codeExports[i].entry->objectName(),
                     QString::fromStdString("to" + languages[i].name + "1"));
        }
    }
};

QTEST_MAIN(ExportMenuTest)
#include "ExportMenuTest.moc"
