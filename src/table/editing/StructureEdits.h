#pragma once

#include <string>

#include "units/StringGrid.h"
#include "units/TextList.h"

namespace verilune {

// The parts of the document a structure edit changes: the table copies of the descriptions,
// the variables and statements that belong to them line by line, and both matrices.
struct TableParts {
    TextList& conditions;
    TextList& variables;
    TextList& actions;
    TextList& statements;
    StringGrid& conditionMatrix;
    StringGrid& actionMatrix;
};

// Edits of the table's conditions and actions that keep each rule's marks with that rule. Each
// checks everything before it changes anything: a refusal throws the message for the user and
// leaves the parts as they were. A line is counted from 0; the moves and removals return false,
// changing nothing, when the line (or its neighbour on that side) does not exist.

// The new condition becomes line `line` (0 .. the condition count). Every rule splits into its
// Y and its N version, both with the rule's marks; within each run of neighbouring rules that
// agree on the conditions above the new one, the Y versions come first, so that a table built
// from the pages stays in the order a build of the new conditions gives.
void InsertCondition(TableParts parts, int line, const std::string& description,
                     const std::string& variable);
// Rules that become equal merge into the first of them; rules that would become equal but take
// different actions refuse the removal.
bool RemoveCondition(TableParts parts, int line);
bool MoveCondition(TableParts parts, int line, int offset);

// The new action takes no rule ("-" in every rule).
void InsertAction(TableParts parts, int line, const std::string& description,
                  const std::string& statement);
bool RemoveAction(TableParts parts, int line);
bool MoveAction(TableParts parts, int line, int offset);

// The rules are the columns of both matrices together: their number, refusing a table whose
// matrices count them differently, which cannot be edited rule by rule.
int RuleCount(const TableParts& parts);
// The number of conditions and actions as the matrices count them, refusing a table whose
// description lists and matrices disagree (a file that does not fit together) with a message.
int ConditionRows(const TableParts& parts);
int ActionRows(const TableParts& parts);

} // namespace verilune
