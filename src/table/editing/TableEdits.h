#pragma once

#include <optional>
#include <string>

#include "CellArea.h"
#include "ClipboardForms.h"
#include "RuleBlocks.h"

namespace verilune {

class DocumentHistory;
class TfrmActions;
class TfrmConditions;
class TfrmDecisionTable;
struct TableParts;

// The table page's edits beyond the typed mark and Delete rule: fill, the clipboard, rules as
// units and the structure edits. Each is one step of the history, named as its menu entry, and
// each checks its input whole first: a refusal throws the message for the user and changes
// nothing. An edit that would change nothing is no step.
class TableEdits {
public:
    enum class Matrix { Conditions, Actions };

    TableEdits(TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions,
               DocumentHistory& history);

    // Typing a mark into a range of the action matrix.
    void FillMarks(CellArea area, char mark);

    ClipboardForms Copy(Matrix matrix, CellArea area) const;
    // The clipboard's text pasted into the action matrix with its first cell at the current cell.
    void Paste(Matrix matrix, const std::string& text);
    // True when the rules form holds whole rules of a table with these conditions.
    bool CanPasteRules(const std::string& rulesForm) const;
    // Inserts them after rule `after`, conditions and marks together; the marks go to the
    // actions of the same description, and a mark for an action this table lacks refuses.
    void PasteRules(int after, const std::string& rulesForm);

    void DeleteRules(RuleRange rules);
    void MoveRulesLeft(RuleRange rules);
    void MoveRulesRight(RuleRange rules);
    void DuplicateRules(RuleRange rules);

    void InsertCondition(int line, const std::string& description, const std::string& variable);
    void RemoveCondition(int line);
    void MoveCondition(int line, int offset);
    void InsertAction(int line, const std::string& description, const std::string& statement);
    void RemoveAction(int line);
    void MoveAction(int line, int offset);

    // The rules the last edit of rules left in place of the ones it was given (moved,
    // duplicated, pasted), for the page to select; nothing after other edits.
    std::optional<RuleRange> SelectedRules() const { return selectedRules_; }

private:
    TableParts Parts() const;
    // The rules as the edit of rules takes them: inside the table, the matrices agreeing.
    RuleRange Checked(RuleRange rules) const;
    void Reorder(const std::string& name, const std::vector<int>& order, int currentRule);

    TfrmDecisionTable& table_;
    TfrmConditions& conditions_;
    TfrmActions& actions_;
    DocumentHistory& history_;
    std::optional<RuleRange> selectedRules_;
};

} // namespace verilune
