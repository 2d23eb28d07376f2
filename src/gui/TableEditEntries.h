#pragma once

#include <vector>

#include <QObject>

class QAction;
class QMenu;

namespace verilune {

// The menu entries of the table page's edits: the clipboard, rules as units and the structure
// of conditions and actions. They form one block at the end of the Edit menu, after every
// specified entry: Copy and Paste, then submenus for the rules, the conditions and the actions,
// so that every entry has an access key of its own; the rule
// entries also follow "Delete rule" in the condition matrix's pop-up menu, and the structure
// entries make the description boxes' pop-up menus.
class TableEditEntries : public QObject {
    Q_OBJECT

public:
    explicit TableEditEntries(QMenu& edit);

    QAction* Copy1;
    QAction* Paste1;
    QMenu* Rules1;
    QAction* PasteRules1;
    QAction* DeleteRules1;
    QAction* MoveRuleLeft1;
    QAction* MoveRuleRight1;
    QAction* DuplicateRule1;
    QMenu* ConditionRows1;
    QMenu* ActionRows1;
    QAction* InsertCondition1;
    QAction* RemoveCondition1;
    QAction* MoveConditionUp1;
    QAction* MoveConditionDown1;
    QAction* InsertAction1;
    QAction* RemoveAction1;
    QAction* MoveActionUp1;
    QAction* MoveActionDown1;

    // The entries in a pop-up menu's order.
    std::vector<QAction*> ruleEntries() const;
    std::vector<QAction*> conditionEntries() const;
    std::vector<QAction*> actionEntries() const;
};

} // namespace verilune
