/*
 * Builds the menus and their entries, then keeps the changing parts, the Undo and Redo captions
 * and the recent files, up to date. The order of construction matters: the first entries get their
 * access keys, then addEntriesBeyondTheTable() inserts more into Edit and runs the assignment
 * again, which leaves letters already given alone. A chosen recent entry comes out as recentChosen
 * with its name.
 */
#include "MainMenu.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "FileNames.h"

namespace verilune {

namespace {

QAction* AddEntry(QMenu& menu, const char* caption, const char* name,
                  const QKeySequence& shortcut = {}) {
    QAction* entry = menu.addAction(QString::fromLatin1(caption));
    entry->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        entry->setShortcut(shortcut);
        // Menu keys go before the focused control, in every page of the window.
        entry->setShortcutContext(Qt::ApplicationShortcut);
    }
    return entry;
}

// Marks an entry that is to keep no access key.
constexpr const char* WithoutAccessKey = "verilune.withoutAccessKey";

// The parent only owns the menu; it appears nowhere until the caller adds it with addMenu().
QMenu* AddMenu(QWidget& parent, const char* caption, const char* name) {
    auto* menu = new QMenu(QString::fromLatin1(caption), &parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The access key a caption names with "&", or a null character.
QChar AccessKey(const QString& caption) {
    // Stops one short of the end, so a trailing "&" names no key. A doubled "&&" stands for a
    // plain ampersand and is skipped as a pair: "A&&B&c" gives C.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (caption.at(i + 1) != u'&') {
                return caption.at(i + 1).toUpper();
            }
            ++i;
        }
    }
    return {};
}

// A file name shown as a caption: its "&" are characters, not access keys.
QString RecentCaption(const std::string& caption) {
    QString shown = FromFileName(caption);
    // Everything up to the first space stays as it is, with the access key it may hold, and only
    // the rest is escaped: "&1 a&b" becomes "&1 a&&b". Without a space indexOf() gives -1, so
    // pathStart is 0 and the whole caption is escaped.
    const qsizetype pathStart = shown.indexOf(u' ') + 1;
    shown.replace(pathStart, shown.size() - pathStart,
                  shown.mid(pathStart).replace(u'&', QStringLiteral("&&")));
    return shown;
}

} // namespace

MainMenu::MainMenu(QMenuBar& bar, const std::vector<Language>& languages) : QObject(&bar) {
    File1 = AddMenu(bar, "&File", "File1");
    New1 = AddEntry(*File1, "New", "New1");
    Open1 = AddEntry(*File1, "&Open", "Open1", QKeySequence(Qt::CTRL | Qt::Key_O));
    S1 = AddEntry(*File1, "&Save", "S1", QKeySequence(Qt::CTRL | Qt::Key_S));
    Saveas1 = AddEntry(*File1, "Save &as", "Saveas1", QKeySequence(Qt::CTRL | Qt::Key_A));
    // An empty caption has no letter to offer, so AssignAccessKeys() leaves this entry without a
    // key.
    Blank = AddEntry(*File1, "", "");
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Exit1 = AddEntry(*File1, "E&xit", "Exit1", QKeySequence(Qt::CTRL | Qt::Key_X));

    Edit1 = AddMenu(bar, "&Edit", "Edit1");
    CheckCompleteness1 = AddEntry(*Edit1, "Check Consistency", "CheckCompleteness1");
    CheckCompleteness2 = AddEntry(*Edit1, "Check Completeness", "CheckCompleteness2");
    Reduce1 = AddEntry(*Edit1, "&Reduce", "Reduce1", QKeySequence(Qt::CTRL | Qt::Key_R));
    Export1 = AddMenu(*Edit1, "Export", "Export1");
    tohtml1 = AddEntry(*Export1, "to html", "tohtml1");
    for (const Language& language : languages) {
        const std::string caption = "to " + language.name;
        const std::string name = "to" + language.name + "1";
        // The entry keeps a pointer into the caller's vector, so that vector must outlive the use
        // of codeExports. The two strings need to last only for the call, as AddEntry copies them.
        codeExports.push_back({AddEntry(*Export1, caption.c_str(), name.c_str()), &language});
    }
    toDMN1 = AddEntry(*Export1, "to DMN", "toDMN1");
    toCSV1 = AddEntry(*Export1, "to CSV", "toCSV1");
    Edit1->addMenu(Export1);
    Import1 = AddMenu(*Edit1, "Import", "Import1");
    fromcorvale1 = AddEntry(*Import1, "from corvale", "fromcorvale1");
    fromDMN1 = AddEntry(*Import1, "from DMN", "fromDMN1");
    fromCSV1 = AddEntry(*Import1, "from CSV", "fromCSV1");
    Edit1->addMenu(Import1);

    Help1 = AddMenu(bar, "&Help", "Help1");
    About1 = AddEntry(*Help1, "&About", "About1");

    // In Edit, "Check Consistency" takes C, so "Check Completeness" moves on to H.
    for (QMenu* menu : {File1, Edit1, Export1, Import1, Help1}) {
        AssignAccessKeys(*menu);
    }
    addEntriesBeyondTheTable();
    // Export and Import are left out because they already sit in Edit as submenus.
    for (QMenu* menu : {File1, Edit1, Help1}) {
        bar.addMenu(menu);
    }
}

void MainMenu::addEntriesBeyondTheTable() {
    // Placed once the table's own entries hold their access keys, so that these take letters
    // that are left over rather than those the table's entries have always had.
    Undo1 = new QAction(QStringLiteral("Undo"), Edit1);
    Undo1->setObjectName(QStringLiteral("Undo1"));
    // Left in Qt's default window context, unlike the shortcuts AddEntry sets, so the key does not
    // reach this entry while another window of the program is active.
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = new QAction(QStringLiteral("Redo"), Edit1);
    Redo1->setObjectName(QStringLiteral("Redo1"));
    Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Each insertion lands directly before this same entry, so the calls in reading order give
    // Undo, Redo, a separator and then the old first entry. constFirst() needs a list that is not
    // empty, so Edit must have been filled before.
    QAction* first = Edit1->actions().constFirst();
    Edit1->insertAction(first, Undo1);
    Edit1->insertAction(first, Redo1);
    Edit1->insertSeparator(first);

    ReduceAll1 = new QAction(QStringLiteral("Reduce all"), Edit1);
    ReduceAll1->setObjectName(QStringLiteral("ReduceAll1"));
    ReduceAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    ReduceAll1->setShortcutContext(Qt::ApplicationShortcut);
    Minimize1 = new QAction(QStringLiteral("Minimize"), Edit1);
    Minimize1->setObjectName(QStringLiteral("Minimize1"));
    // menuAction() is the action that stands for the Export submenu within Edit, so both entries
    // land between Reduce and Export.
    Edit1->insertAction(Export1->menuAction(), ReduceAll1);
    Edit1->insertAction(Export1->menuAction(), Minimize1);
    // Added after the entries that follow them had their letters: Analyse takes one no other
    // entry of Edit has, and every letter of Add missing rules belongs to a later entry, so it
    // keeps none rather than take one away.
    Analyse1 = AddEntry(*Edit1, "Anal&yse", "Analyse1", QKeySequence(Qt::Key_F7));
    AddMissingRules1 = AddEntry(*Edit1, "Add missing rules", "AddMissingRules1");
    // Has to be set before the assignment below, which reads it.
    AddMissingRules1->setProperty(WithoutAccessKey, true);
    // Undo takes U. Redo finds R held by Reduce and E by Export and becomes "Re&do"; "Reduce all"
    // then finds its first free letter at "all", and Minimize takes M.
    AssignAccessKeys(*Edit1);
}

void MainMenu::showHistory(const QString& undoCaption, bool canUndo, const QString& redoCaption,
                           bool canRedo) {
    // The access keys stay as they were given.
    const auto captionOf = [](const QAction* entry, const QString& caption) {
        // The index of "&" is carried over, not the letter: from "Re&do" the index is 2, so "Redo
        // fill" becomes "Re&do fill". A caption too short to reach the index is shown without a
        // key.
        const qsizetype key = entry->text().indexOf(u'&');
        QString shown = caption;
        if (key >= 0 && key < shown.size()) {
            shown.insert(key, u'&');
        }
        return shown;
    };
    Undo1->setText(captionOf(Undo1, undoCaption));
    Undo1->setEnabled(canUndo);
    Redo1->setText(captionOf(Redo1, redoCaption));
    Redo1->setEnabled(canRedo);
}

std::vector<QAction*> MainMenu::shortcutEntries() const {
    return {Open1, S1, Saveas1, Exit1, Reduce1, ReduceAll1};
}

void MainMenu::showRecentEntries(const std::vector<std::string>& captions,
                                 const std::vector<std::string>& names) {
    // MainWindow::refreshViews() calls this after each command, so an unchanged list keeps its
    // entries instead of having them rebuilt.
    if (captions == recentCaptions_) {
        return;
    }
    recentCaptions_ = captions;
    // An entry may be the one being chosen right now; it goes once its signal has returned.
    for (QAction* entry : recentEntries_) {
        File1->removeAction(entry);
        entry->deleteLater();
    }
    recentEntries_.clear();
    if (recentSeparator_ != nullptr) {
        File1->removeAction(recentSeparator_);
        recentSeparator_->deleteLater();
        recentSeparator_ = nullptr;
    }
    if (captions.empty()) {
        return;
    }
    recentSeparator_ = File1->addSeparator();
    // Captions and names belong together by index; the shorter list sets how many entries appear.
    for (std::size_t i = 0; i < captions.size() && i < names.size(); ++i) {
        QAction* entry = File1->addAction(RecentCaption(captions[i]));
        // Copied for the lambda, since the caller's list may be gone by the time the entry is
        // chosen.
        const std::string name = names[i];
        connect(entry, &QAction::triggered, this, [this, name] { emit recentChosen(name); });
        recentEntries_.push_back(entry);
    }
}

void AssignAccessKeys(QMenu& menu) {
    // Two passes: the letters that captions already name are gathered from the whole menu first,
    // so an entry near the top cannot take one that belongs further down. Letters are compared in
    // upper case.
    QSet<QChar> used;
    for (const QAction* entry : menu.actions()) {
        const QChar key = AccessKey(entry->text());
        if (!key.isNull()) {
            used.insert(key);
        }
    }
    for (QAction* entry : menu.actions()) {
        QString caption = entry->text();
        if (entry->isSeparator() || !AccessKey(caption).isNull() ||
            entry->property(WithoutAccessKey).toBool()) {
            continue;
        }
        for (int i = 0; i < caption.size(); ++i) {
            const QChar key = caption.at(i).toUpper();
            if (caption.at(i).isLetterOrNumber() && !used.contains(key)) {
                used.insert(key);
                entry->setText(caption.insert(i, u'&'));
                // The caption has just grown by the "&"; going on would insert a second one. If no
                // letter is free, the loop runs out and the entry stays without a key.
                break;
            }
        }
    }
}

} // namespace verilune
