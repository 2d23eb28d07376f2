/*
 * Builds the block of table edit entries in the Edit menu and hands out groups of them for the
 * pop-up menus. The constructor creates each action once, keeps it in a public member for others
 * to connect to, and assigns the access keys last, when the captions are in place. The getters
 * return those same actions, so a change to one shows in every menu that holds it.
 */
#include "TableEditEntries.h"

#include <array>
#include <string>

#include <QKeySequence>
#include <QMenu>

#include "MainMenu.h"

namespace verilune {

namespace {

// Captions are read as UTF-8 because the Insert entries end in an ellipsis character. The menu
// owns the new action.
QAction* AddEntry(QMenu& menu, const char* caption, const char* name,
                  const QList<QKeySequence>& shortcuts = {}) {
    QAction* entry = menu.addAction(QString::fromUtf8(caption));
    entry->setObjectName(QString::fromLatin1(name));
    // The window's keys: a text box that has the focus keeps Ctrl+C, Ctrl+V and the like.
    entry->setShortcuts(shortcuts);
    return entry;
}

QMenu* AddSubmenu(QMenu& menu, const char* caption, const char* name) {
    QMenu* submenu = menu.addMenu(QString::fromLatin1(caption));
    submenu->setObjectName(QString::fromLatin1(name));
    return submenu;
}

// Insert..., Remove, Move up and Move down of a condition or an action, named after the row.
void AddRowEntries(QMenu& menu, const std::string& row, const std::string& name,
                   std::array<QAction**, 4> entries) {
    // Captions, object names and targets are matched by position, so the three orders must agree.
    // For "condition" and "Condition", index 2 gives the caption "Move condition up" and the name
    // "MoveConditionUp1", and the action goes into the third pointer passed.
    const std::string captions[] = {"Insert " + row + "\u2026", "Remove " + row,
                                    "Move " + row + " up", "Move " + row + " down"};
    const std::string names[] = {"Insert" + name + "1", "Remove" + name + "1",
                                 "Move" + name + "Up1", "Move" + name + "Down1"};
    // The array holds the addresses of the members, so this loop is what sets them.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        *entries[i] = AddEntry(menu, captions[i].c_str(), names[i].c_str());
    }
}

} // namespace

// The Edit menu is the parent, so this object lives no longer than the menu that owns its entries.
// The members have no value before this constructor sets them, and a submenu must exist before
// entries are added to it.
TableEditEntries::TableEditEntries(QMenu& edit) : QObject(&edit) {
    edit.addSeparator();
    Copy1 = AddEntry(edit, "Copy", "Copy1",
                     {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    Paste1 =
        AddEntry(edit, "Paste", "Paste1",
                 {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    // The rest in submenus, where each entry finds an access key of its own.
    Rules1 = AddSubmenu(edit, "Rules", "Rules1");
    PasteRules1 = AddEntry(*Rules1, "Paste rules", "PasteRules1");
    DeleteRules1 = AddEntry(*Rules1, "Delete rules", "DeleteRules1");
    MoveRuleLeft1 = AddEntry(*Rules1, "Move rule left", "MoveRuleLeft1",
                             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)});
    MoveRuleRight1 = AddEntry(*Rules1, "Move rule right", "MoveRuleRight1",
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)});
    DuplicateRule1 = AddEntry(*Rules1, "Duplicate rule", "DuplicateRule1");
    ConditionRows1 = AddSubmenu(edit, "Condition rows", "ConditionRows1");
    // The members are listed in the order AddRowEntries expects: insert, remove, up, down.
    AddRowEntries(*ConditionRows1, "condition", "Condition",
                  {&InsertCondition1, &RemoveCondition1, &MoveConditionUp1, &MoveConditionDown1});
    ActionRows1 = AddSubmenu(edit, "Action rows", "ActionRows1");
    AddRowEntries(*ActionRows1, "action", "Action",
                  {&InsertAction1, &RemoveAction1, &MoveActionUp1, &MoveActionDown1});
    // The Edit menu's entries keep the keys they have; these take letters still free.
    for (QMenu* menu : {&edit, Rules1, ConditionRows1, ActionRows1}) {
        AssignAccessKeys(*menu);
    }
}

// Copy is among the rule entries because it also puts the rules format on the clipboard, which
// Paste rules takes up; the plain Paste stays out.
std::vector<QAction*> TableEditEntries::ruleEntries() const {
    return {DeleteRules1, MoveRuleLeft1, MoveRuleRight1, DuplicateRule1, Copy1, PasteRules1};
}

std::vector<QAction*> TableEditEntries::conditionEntries() const {
    return {InsertCondition1, RemoveCondition1, MoveConditionUp1, MoveConditionDown1};
}

std::vector<QAction*> TableEditEntries::actionEntries() const {
    return {InsertAction1, RemoveAction1, MoveActionUp1, MoveActionDown1};
}

} // namespace verilune
