/*
 * Carries out the table page's edits on the live document and records them in the history. An edit
 * first drops the remembered selection, then checks its input, and makes its change in a function
 * handed to the history. Edits of whole rules build both matrices beforehand and swap them in
 * together, while structure edits pass references to the document's parts on to the free
 * functions. Moves, duplicates and pastes of rules set the selection last, so a refusal leaves
 * none.
 */
#include "TableEdits.h"

#include "MarkBlocks.h"
#include "MatrixRecompose.h"
#include "StructureEdits.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/history/DocumentHistory.h"
#include "units/Error.h"
#include "units/UnitStringGridFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

// Both "-" and a blank cell mean that the rule does not take the action.
bool IsMarked(const std::string& cell) {
    return cell != "-" && !IsBlank(cell);
}

// For each action row of the table, the row of the copied rules with the same description (each
// taken once, in order), or -1.
std::vector<int> MatchActions(const TableParts& parts, const CopiedRules& rules) {
    std::vector<bool> taken(rules.actions.size(), false);
    std::vector<int> rows;
    const int described = parts.actions.Count();
    for (int row = 0; row < parts.actionMatrix.RowCount(); ++row) {
        // The matrix can have more rows than there are descriptions, as when a table without
        // actions keeps one row; such a row is matched as an empty description.
        const std::string description = row < described ? parts.actions.Line(row) : "";
        int match = -1;
        for (std::size_t s = 0; s < rules.actions.size() && match < 0; ++s) {
            // Marking rows as taken keeps repeated descriptions apart: two copied rows "A" go to
            // two table rows "A" as 0 and 1, not 0 and 0.
            if (!taken[s] && rules.actions[s] == description) {
                taken[s] = true;
                match = static_cast<int>(s);
            }
        }
        rows.push_back(match);
    }
    // A copied action without a partner is dropped silently if no copied rule marks it. One mark
    // is enough to refuse, since pasting would lose it.
    for (std::size_t s = 0; s < rules.actions.size(); ++s) {
        for (int rule = 0; rule < rules.ruleCount && !taken[s]; ++rule) {
            if (IsMarked(rules.actionCells.Cell(rule, static_cast<int>(s)))) {
                throw Error(std::string(PasteRefused) +
                            "the rules on the clipboard mark the "
                            "action \"" +
                            rules.actions[s] + "\", which this table does not have.");
            }
        }
    }
    return rows;
}

} // namespace

TableEdits::TableEdits(TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions,
                       DocumentHistory& history)
    : table_(table), conditions_(conditions), actions_(actions), history_(history) {}

// Binds the lists and matrices of three forms by reference, so what a structure edit writes goes
// straight into the document.
TableParts TableEdits::Parts() const {
    return TableParts{table_.mmoConditions2,        conditions_.mmoCondVars, table_.mmoActions2,
                      actions_.mmoActionStatements, table_.sgrConditions,    table_.sgrActions};
}

void TableEdits::FillMarks(CellArea area, char mark) {
    selectedRules_.reset();
    // The view covers exactly the one character, which has no terminating zero behind it.
    history_.RecordWhole("fill",
                         [&] { FillArea(table_.sgrActions, area, std::string_view(&mark, 1)); });
}

ClipboardForms TableEdits::Copy(Matrix matrix, CellArea area) const {
    const CopiedTable table{table_.mmoConditions2, table_.mmoActions2, table_.sgrConditions,
                            table_.sgrActions};
    return CopyCells(table, matrix == Matrix::Conditions ? table_.sgrConditions : table_.sgrActions,
                     area);
}

void TableEdits::Paste(Matrix matrix, const std::string& text) {
    selectedRules_.reset();
    if (matrix == Matrix::Conditions) {
        throw Error(std::string(PasteRefused) +
                    "the condition matrix cannot be edited; paste into the action matrix.");
    }
    StringGrid& actions = table_.sgrActions;
    // The text is read against the current cell and the matrix size before the history is
    // involved, so a refused text starts no step.
    const MarkBlock block =
        ReadMarkBlock(text, actions.Col(), actions.Row(), actions.ColCount(), actions.RowCount());
    history_.RecordWhole("Paste", [&] { PasteMarkBlock(actions, block); });
}

bool TableEdits::CanPasteRules(const std::string& rulesForm) const {
    const std::optional<CopiedRules> rules = ReadRulesForm(rulesForm);
    // Conditions must agree in text and order. Actions are not compared, so PasteRules can still
    // refuse because of a mark this table has no action for.
    return rules && rules->wholeRules && rules->conditions == table_.mmoConditions2.Lines();
}

void TableEdits::PasteRules(int after, const std::string& rulesForm) {
    selectedRules_.reset();
    const std::optional<CopiedRules> rules = ReadRulesForm(rulesForm);
    if (!rules || !rules->wholeRules) {
        throw Error(std::string(PasteRefused) + "the clipboard holds no whole rules.");
    }
    const TableParts parts = Parts();
    const int ruleCount = RuleCount(parts);
    // The result is not needed; the call refuses a table whose condition list and matrix do not
    // fit together.
    ConditionRows(parts);
    if (rules->conditions != table_.mmoConditions2.Lines()) {
        throw Error(std::string(PasteRefused) +
                    "the rules on the clipboard come from a table with other conditions.");
    }
    // The value -1 stands for the place before the first rule; anything past the last rule means
    // after it.
    after = std::clamp(after, -1, ruleCount - 1);
    std::vector<ColumnPick> picks;
    PickColumns(picks, rules->actionCells, 0, rules->ruleCount);
    // Rearranges the copied marks into this table's action rows. An action the copy does not have
    // gets -1 and so "-" in every pasted rule.
    const StringGrid marks = Recompose(picks, MatchActions(parts, *rules), table_.sgrActions);
    StringGrid conditionMatrix =
        ColumnsInserted(table_.sgrConditions, after, rules->conditionCells, rules->ruleCount);
    StringGrid actionMatrix = ColumnsInserted(table_.sgrActions, after, marks, rules->ruleCount);
    // Pasting three rules after rule 2 puts them at 3 to 5.
    const RuleRange pasted{after + 1, after + rules->ruleCount};
    // The current rule becomes the first pasted one, while each matrix keeps its own current row.
    // The rows are read here, before the old matrices are replaced.
    conditionMatrix.SetCurrent(pasted.first, table_.sgrConditions.Row());
    actionMatrix.SetCurrent(pasted.first, table_.sgrActions.Row());
    // Both matrices change within one step, so undoing cannot separate conditions from their
    // marks.
    history_.RecordWhole("Paste rules", [&] {
        table_.sgrConditions = std::move(conditionMatrix);
        table_.sgrActions = std::move(actionMatrix);
    });
    // A copy with no rules gives a range whose end lies before its start, which must not be
    // offered as a selection.
    if (rules->ruleCount > 0) {
        selectedRules_ = pasted;
    }
}

RuleRange TableEdits::Checked(RuleRange rules) const {
    // Counting also throws if the matrices disagree, so the rule edits that go through here need
    // no check of their own.
    const int count = RuleCount(Parts());
    rules.first = std::clamp(rules.first, 0, count - 1);
    // The end is held at or after the start, so at least one rule remains: with 10 rules, 8 to 12
    // becomes 8 to 9, and 5 to 3 becomes 5 to 5.
    rules.last = std::clamp(rules.last, rules.first, count - 1);
    return rules;
}

// Applies one order to both matrices, which keeps each rule's conditions beside its marks. The
// order lists old indices by new place, and currentRule is counted in the new order.
void TableEdits::Reorder(const std::string& name, const std::vector<int>& order, int currentRule) {
    StringGrid conditionMatrix = ColumnsReordered(table_.sgrConditions, order);
    StringGrid actionMatrix = ColumnsReordered(table_.sgrActions, order);
    conditionMatrix.SetCurrent(currentRule, table_.sgrConditions.Row());
    actionMatrix.SetCurrent(currentRule, table_.sgrActions.Row());
    history_.RecordWhole(name, [&] {
        table_.sgrConditions = std::move(conditionMatrix);
        table_.sgrActions = std::move(actionMatrix);
    });
}

void TableEdits::DeleteRules(RuleRange rules) {
    selectedRules_.reset();
    rules = Checked(rules);
    if (rules.Count() == 1) {
        // The specified Delete rule, values kept outside the size and all.
        table_.sgrConditions.SetCurrent(rules.first, table_.sgrConditions.Row());
        history_.RecordDeleteRule("Delete rule", rules.first, [&] {
            DeleteGridColumn(table_.sgrActions, rules.first);
            DeleteGridColumn(table_.sgrConditions, rules.first);
        });
        return;
    }
    // The current rule becomes the one that moved into the gap, or the last one left: deleting 3
    // to 4 of 5 rules gives the smaller of 3 and 2, so 2.
    const int count = table_.sgrConditions.ColCount();
    Reorder("Delete rules", OrderWithout(count, rules),
            std::min(rules.first, count - rules.Count() - 1));
}

void TableEdits::MoveRulesLeft(RuleRange rules) {
    selectedRules_.reset();
    rules = Checked(rules);
    // A block already at the left edge returns before anything is recorded, so no empty step
    // appears in the history.
    if (rules.first == 0) {
        return;
    }
    // Rules 2 to 3 become 1 to 2, and the former rule 1 goes to 3 behind them.
    const RuleRange moved{rules.first - 1, rules.last - 1};
    Reorder("Move rule left", OrderMovedLeft(table_.sgrConditions.ColCount(), rules), moved.first);
    selectedRules_ = moved;
}

void TableEdits::MoveRulesRight(RuleRange rules) {
    selectedRules_.reset();
    rules = Checked(rules);
    // The last rule has no neighbour to change places with, so this ends without a step as well.
    if (rules.last + 1 >= table_.sgrConditions.ColCount()) {
        return;
    }
    const RuleRange moved{rules.first + 1, rules.last + 1};
    Reorder("Move rule right", OrderMovedRight(table_.sgrConditions.ColCount(), rules),
            moved.first);
    selectedRules_ = moved;
}

void TableEdits::DuplicateRules(RuleRange rules) {
    selectedRules_.reset();
    rules = Checked(rules);
    // The copies stand directly behind the originals: duplicating rules 2 to 3 puts the copies at
    // 4 to 5, and these become the selection.
    const RuleRange copies{rules.last + 1, rules.last + rules.Count()};
    Reorder("Duplicate rule", OrderDuplicated(table_.sgrConditions.ColCount(), rules),
            copies.first);
    selectedRules_ = copies;
}

void TableEdits::InsertCondition(int line, const std::string& description,
                                 const std::string& variable) {
    selectedRules_.reset();
    // The qualified name is needed because the member function of the same name hides the free
    // one.
    history_.RecordWhole("Insert condition",
                         [&] { verilune::InsertCondition(Parts(), line, description, variable); });
}

void TableEdits::RemoveCondition(int line) {
    selectedRules_.reset();
    // The result tells the history whether anything changed; false, for a line that does not
    // exist, must leave no step.
    history_.RecordWholeIf("Remove condition",
                           [&] { return verilune::RemoveCondition(Parts(), line); });
}

void TableEdits::MoveCondition(int line, int offset) {
    selectedRules_.reset();
    // The sign of the offset only picks the name of the step; the line and its target are checked
    // in the free function.
    history_.RecordWholeIf(offset < 0 ? "Move condition up" : "Move condition down",
                           [&] { return verilune::MoveCondition(Parts(), line, offset); });
}

void TableEdits::InsertAction(int line, const std::string& description,
                              const std::string& statement) {
    selectedRules_.reset();
    history_.RecordWhole("Insert action",
                         [&] { verilune::InsertAction(Parts(), line, description, statement); });
}

void TableEdits::RemoveAction(int line) {
    selectedRules_.reset();
    history_.RecordWholeIf("Remove action", [&] { return verilune::RemoveAction(Parts(), line); });
}

void TableEdits::MoveAction(int line, int offset) {
    selectedRules_.reset();
    history_.RecordWholeIf(offset < 0 ? "Move action up" : "Move action down",
                           [&] { return verilune::MoveAction(Parts(), line, offset); });
}

} // namespace verilune
