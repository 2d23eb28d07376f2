#include "TableEditEntries.h"

#include <QKeySequence>
#include <QMenu>

#include "MainMenu.h"

namespace verilune {

namespace {

QAction* AddEntry(QMenu& menu, const char* caption, const char* name,
                  const QList<QKeySequence>& shortcuts = {}) {
    QAction* entry = menu.addAction(QString::fromUtf8(caption));
    entry->setObjectName(QString::fromLatin1(name));
    // The window's keys: a text box that has the focus keeps Ctrl+C, Ctrl+V and the like.
    entry->setShortcuts(shortcuts);
    return entry;
}

} // namespace

TableEditEntries::TableEditEntries(QMenu& edit) : QObject(&edit) {
    edit.addSeparator();
    Copy1 = AddEntry(edit, "Copy", "Copy1",
                     {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    Paste1 =
        AddEntry(edit, "Paste", "Paste1",
                 {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    // The rest in submenus, where each entry finds an access key of its own.
    Rules1 = edit.addMenu(QStringLiteral("Rules"));
    Rules1->setObjectName(QStringLiteral("Rules1"));
    PasteRules1 = AddEntry(*Rules1, "Paste rules", "PasteRules1");
    DeleteRules1 = AddEntry(*Rules1, "Delete rules", "DeleteRules1");
    MoveRuleLeft1 = AddEntry(*Rules1, "Move rule left", "MoveRuleLeft1",
                             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)});
    MoveRuleRight1 = AddEntry(*Rules1, "Move rule right", "MoveRuleRight1",
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)});
    DuplicateRule1 = AddEntry(*Rules1, "Duplicate rule", "DuplicateRule1");
    ConditionRows1 = edit.addMenu(QStringLiteral("Condition rows"));
    ConditionRows1->setObjectName(QStringLiteral("ConditionRows1"));
    InsertCondition1 = AddEntry(*ConditionRows1, "Insert condition\u2026", "InsertCondition1");
    RemoveCondition1 = AddEntry(*ConditionRows1, "Remove condition", "RemoveCondition1");
    MoveConditionUp1 = AddEntry(*ConditionRows1, "Move condition up", "MoveConditionUp1");
    MoveConditionDown1 = AddEntry(*ConditionRows1, "Move condition down", "MoveConditionDown1");
    ActionRows1 = edit.addMenu(QStringLiteral("Action rows"));
    ActionRows1->setObjectName(QStringLiteral("ActionRows1"));
    InsertAction1 = AddEntry(*ActionRows1, "Insert action\u2026", "InsertAction1");
    RemoveAction1 = AddEntry(*ActionRows1, "Remove action", "RemoveAction1");
    MoveActionUp1 = AddEntry(*ActionRows1, "Move action up", "MoveActionUp1");
    MoveActionDown1 = AddEntry(*ActionRows1, "Move action down", "MoveActionDown1");
    // The Edit menu's entries keep the keys they have; these take letters still free.
    for (QMenu* menu : {&edit, Rules1, ConditionRows1, ActionRows1}) {
        AssignAccessKeys(*menu);
    }
}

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
