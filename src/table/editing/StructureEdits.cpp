/*
 * Inserts, removes and moves conditions and actions while both matrices keep the same rules in the
 * same columns. Each edit first checks that lists and matrices fit together, then builds the new
 * matrices aside from lists of picked columns and rows, and only then changes the lists and moves
 * the matrices in. TableParts holds references, so passing it by value still changes the caller's
 * document.
 */
#include "StructureEdits.h"

#include <algorithm>

#include "MatrixRecompose.h"
#include "RuleGroups.h"
#include "table/FormDecisionTable.h"
#include "table/LineEdits.h"
#include "units/Error.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

// Rows 0 .. count - 1 with `row` left out, or with a new row (-1) in its place when inserting.
std::vector<int> RowsWithout(int count, int row) {
    std::vector<int> rows;
    for (int r = 0; r < count; ++r) {
        if (r != row) {
            rows.push_back(r);
        }
    }
    return rows;
}

// The row may equal the count, which appends: count 3 with row 1 gives 0, -1, 1, 2, and with row 3
// gives 0, 1, 2, -1.
std::vector<int> RowsWithNew(int count, int row) {
    std::vector<int> rows = AllRows(count);
    rows.insert(rows.begin() + row, -1);
    return rows;
}

std::vector<int> RowsSwapped(int count, int first, int second) {
    std::vector<int> rows = AllRows(count);
    std::swap(rows[static_cast<std::size_t>(first)], rows[static_cast<std::size_t>(second)]);
    return rows;
}

// The matrix with its rows picked anew (a new row all "-") and every column in place.
StringGrid WithRows(const StringGrid& matrix, const std::vector<int>& rows) {
    std::vector<ColumnPick> picks;
    picks.reserve(static_cast<std::size_t>(matrix.ColCount()));
    PickColumns(picks, matrix, 0, matrix.ColCount());
    return Recompose(picks, rows, matrix);
}

// Row `line` of the matrix and the line of both lists change places with their neighbour.
bool MoveRow(int rows, int line, int offset, StringGrid& matrix, TextList& descriptions,
             TextList& belonging) {
    const int target = line + offset;
    // Both ends are checked, so the first line cannot go up nor the last one down; with no rows at
    // all nothing moves.
    if (line < 0 || line >= rows || target < 0 || target >= rows) {
        return false;
    }
    // The new matrix is complete before a list changes, and the current cell follows the moved
    // line.
    StringGrid moved = WithRows(matrix, RowsSwapped(rows, line, target));
    moved.SetCurrent(matrix.Col(), target);
    SwapLines(descriptions, line, target);
    SwapLines(belonging, line, target);
    matrix = std::move(moved);
    return true;
}

} // namespace

int RuleCount(const TableParts& parts) {
    const int rules = parts.conditionMatrix.ColCount();
    if (rules != parts.actionMatrix.ColCount()) {
        throw Error("The condition matrix and the action matrix hold different numbers of "
                    "rules; build the table again first.");
    }
    return rules;
}

int ConditionRows(const TableParts& parts) {
    const int lines = parts.conditions.Count();
    // An empty list is accepted whatever the matrix holds, because a table without conditions may
    // still have a row in its matrix. The result is then 0, not the matrix's row count.
    if (lines != 0 && lines != parts.conditionMatrix.RowCount()) {
        throw Error("The conditions and the rows of the condition matrix differ in number; "
                    "build the table again first.");
    }
    return lines;
}

int ActionRows(const TableParts& parts) {
    const int lines = parts.actions.Count();
    if (lines != 0 && lines != parts.actionMatrix.RowCount()) {
        throw Error("The actions and the rows of the action matrix differ in number; build the "
                    "table again first.");
    }
    return lines;
}

void InsertCondition(TableParts parts, int line, const std::string& description,
                     const std::string& variable) {
    if (IsBlank(description)) {
        throw Error("A condition needs a description.");
    }
    const int rules = RuleCount(parts);
    const int conditions = ConditionRows(parts);
    // A line outside the list becomes its nearest end, so insertion has no line to refuse.
    line = std::clamp(line, 0, conditions);
    // The line goes into a copy first, so that a refusal by the count check below leaves the
    // document's own list as it was.
    TextList descriptions = parts.conditions;
    InsertLine(descriptions, line, description);
    TfrmDecisionTable::ConditionCount(descriptions); // refuses a condition past the most
    const StringGrid& matrix = parts.conditionMatrix;
    const std::vector<int> rows = RowsWithNew(conditions, line);

    std::vector<ColumnPick> conditionPicks;
    std::vector<ColumnPick> actionPicks;
    conditionPicks.reserve(2 * static_cast<std::size_t>(rules));
    actionPicks.reserve(2 * static_cast<std::size_t>(rules));
    // Finds the runs of neighbouring rules by comparing each with the one before it. The loop goes
    // one step past the last rule to write out the final run.
    for (int runStart = 0, col = 1; col <= rules; ++col) {
        if (col < rules && SameCells(matrix, col, col - 1, line)) {
            continue;
        }
        for (const char answer : {'Y', 'N'}) {
            for (int rule = runStart; rule < col; ++rule) {
                // Both pick lists grow in step, so a rule's conditions and marks land in the same
                // column. The answer fills the new condition row; the action matrix gets no new
                // row here.
                conditionPicks.push_back(ColumnPick{&matrix, rule, answer});
                actionPicks.push_back(ColumnPick{&parts.actionMatrix, rule, '-'});
            }
        }
        runStart = col;
    }
    // The picks point into the present matrices, so both results must be built before either
    // matrix is replaced.
    StringGrid conditionMatrix = Recompose(conditionPicks, rows, matrix);
    StringGrid actionMatrix =
        Recompose(actionPicks, AllRows(parts.actionMatrix.RowCount()), parts.actionMatrix);
    // This reads the old matrix through a reference to the document's own, so it has to come
    // before the new one is moved in.
    conditionMatrix.SetCurrent(matrix.Col(), line);

    InsertLine(parts.variables, line, variable);
    parts.conditions = std::move(descriptions);
    parts.conditionMatrix = std::move(conditionMatrix);
    parts.actionMatrix = std::move(actionMatrix);
}

bool RemoveCondition(TableParts parts, int line) {
    const int rules = RuleCount(parts);
    const int conditions = ConditionRows(parts);
    if (line < 0 || line >= conditions) {
        return false;
    }
    const StringGrid& matrix = parts.conditionMatrix;
    const StringGrid& actions = parts.actionMatrix;
    // Rules are compared without the line to be removed. When it is the only condition, nothing is
    // left to compare and all rules fall into one group.
    const std::vector<int> firstOf = FirstOfEqualColumns(matrix, conditions, line);
    // The first pair in reading order: the lowest rule of a group whose rules differ, and the
    // first rule of that group that differs from it.
    int clashFirst = -1;
    int clashSecond = -1;
    std::vector<ColumnPick> conditionPicks;
    std::vector<ColumnPick> actionPicks;
    for (int col = 0; col < rules; ++col) {
        const int first = firstOf[static_cast<std::size_t>(col)];
        // Only the first rule of each group is kept; a later one is dropped from both matrices,
        // which loses nothing as long as its marks equal those of the first.
        if (first == col) {
            conditionPicks.push_back(ColumnPick{&matrix, col, '-'});
            // The strict comparison keeps the earliest partner within a group and still lets a
            // lower group take over. With groups 0, 3 and 1, 2 that both clash, the scan notes 1
            // and 2 at rule 2, then replaces them by 0 and 3 at rule 3.
            actionPicks.push_back(ColumnPick{&actions, col, '-'});
        } else if ((clashFirst < 0 || first < clashFirst) &&
                   !SameCells(actions, first, col, actions.RowCount())) {
            clashFirst = first;
            clashSecond = col;
        }
    }
    // The refusal waits until all rules are scanned, since a later rule can clash with a lower
    // one, but it comes before any part is changed.
    if (clashFirst >= 0) {
        throw Error("The condition \"" + parts.conditions.Line(line) +
                    "\" cannot be removed: without it rules " + std::to_string(clashFirst) +
                    " and " + std::to_string(clashSecond) +
                    " have the same conditions but different actions.");
    }
    StringGrid conditionMatrix = Recompose(conditionPicks, RowsWithout(conditions, line), matrix);
    StringGrid actionMatrix = Recompose(actionPicks, AllRows(actions.RowCount()), actions);
    conditionMatrix.SetCurrent(matrix.Col(), line);

    RemoveLine(parts.conditions, line);
    RemoveLine(parts.variables, line);
    parts.conditionMatrix = std::move(conditionMatrix);
    parts.actionMatrix = std::move(actionMatrix);
    return true;
}

bool MoveCondition(TableParts parts, int line, int offset) {
    // Called only for its check: it throws when the matrices disagree on the number of rules.
    RuleCount(parts);
    return MoveRow(ConditionRows(parts), line, offset, parts.conditionMatrix, parts.conditions,
                   parts.variables);
}

void InsertAction(TableParts parts, int line, const std::string& description,
                  const std::string& statement) {
    RuleCount(parts);
    const int actions = ActionRows(parts);
    line = std::clamp(line, 0, actions);
    // With no actions the picked rows are just the new one, so the row of "-" kept by an empty
    // table is replaced and not pushed down.
    StringGrid matrix = WithRows(parts.actionMatrix, RowsWithNew(actions, line));
    matrix.SetCurrent(parts.actionMatrix.Col(), line);
    InsertLine(parts.actions, line, description);
    InsertLine(parts.statements, line, statement);
    parts.actionMatrix = std::move(matrix);
}

bool RemoveAction(TableParts parts, int line) {
    RuleCount(parts);
    const int actions = ActionRows(parts);
    if (line < 0 || line >= actions) {
        return false;
    }
    // Without actions the matrix keeps one row of "-", as a build without actions leaves it.
    const std::vector<int> rows = actions > 1 ? RowsWithout(actions, line) : std::vector<int>{-1};
    // The -1 picked for the last action makes a fresh row of "-", so the marks of the removed
    // action do not stay behind.
    StringGrid matrix = WithRows(parts.actionMatrix, rows);
    matrix.SetCurrent(parts.actionMatrix.Col(), line);
    RemoveLine(parts.actions, line);
    RemoveLine(parts.statements, line);
    parts.actionMatrix = std::move(matrix);
    return true;
}

bool MoveAction(TableParts parts, int line, int offset) {
    RuleCount(parts);
    return MoveRow(ActionRows(parts), line, offset, parts.actionMatrix, parts.actions,
                   parts.statements);
}

} // namespace verilune
