#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "codegen/Language.h"

class QAction;
class QMenu;
class QMenuBar;

namespace verilune {

// The main window's menu bar: File, Edit and Help with their entries in order, the recent
// entries at the end of File. Entries carry the component names of the forms they serve.
class MainMenu : public QObject {
    Q_OBJECT

public:
    explicit MainMenu(QMenuBar& bar, const std::vector<Language>& languages = Languages());

    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* S1;
    QAction* Saveas1;
    QAction* Blank;
    QAction* Exit1;
    QMenu* Edit1;
    QAction* Undo1;
    QAction* Redo1;
    QAction* CheckCompleteness1;
    QAction* CheckCompleteness2;
    QAction* Reduce1;
    QAction* ReduceAll1;
    QAction* Minimize1;
    QAction* Analyse1;
    QAction* AddMissingRules1;
    QMenu* Export1;
    QAction* tohtml1;
    // "to C", "to Java", ...: one entry per language, in the order of the list the menu was made
    // from, each with the language it exports to. The exports of other kinds follow them.
    struct CodeExport {
        QAction* entry;
        const Language* language;
    };
    std::vector<CodeExport> codeExports;
    QAction* toDMN1;
    QAction* toCSV1;
    QMenu* Import1;
    QAction* fromcorvale1;
    QAction* fromDMN1;
    QAction* fromCSV1;
    QMenu* Help1;
    QAction* About1;

    // Every entry with a shortcut that goes to the menu before the focused control. Undo and
    // Redo are not among them: in a text box their keys take back the box's own typing.
    std::vector<QAction*> shortcutEntries() const;

    // The captions and states of Undo and Redo, which name the step they take back or redo.
    void showHistory(const QString& undoCaption, bool canUndo, const QString& redoCaption,
                     bool canRedo);

    // Shows the recent list below its own separator; the list's captions hold the access keys.
    void showRecentEntries(const std::vector<std::string>& captions,
                           const std::vector<std::string>& names);

signals:
    void recentChosen(const std::string& name);

private:
    void addEntriesBeyondTheTable();

    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentEntries_;
    std::vector<std::string> recentCaptions_;
};

// Gives every entry whose caption names no access key the first letter or digit of its caption
// that no other entry of the menu uses yet, as the menus of the platform the program was first
// written for do when they open. An entry placed before those whose letters it would take (Add
// missing rules) is marked to keep none.
void AssignAccessKeys(QMenu& menu);

} // namespace verilune
