#pragma once

#include <string>
#include <vector>

#include "units/StringGrid.h"
#include "units/TextList.h"

namespace verilune {

class TfrmActions;
class TfrmConditions;
class TfrmDecisionTable;

// A table read from another tool's file (DMN, CSV), checked whole before anything of the
// document changes: its texts as Windows-1252 bytes, its cells one character each.
struct ImportedTable {
    // The most rules an import takes: as many as a table of 20 conditions has.
    static constexpr int MaxRules = 1 << 20;

    TextList conditions;
    TextList variables;
    TextList actions;
    TextList statements;
    int rules = 0;
    // The cells rule by rule: rule r's condition cells are conditionCells[r * n .. r * n + n - 1]
    // for n conditions, and likewise its action cells, so that a reader can append a rule at a
    // time and the matrices are filled a column at a time.
    std::string conditionCells;
    std::string actionCells;
};

// The refusal of more conditions than a table can have, more rules than MaxRules, or cells past
// the grids' budget; called by the readers as the file grows, so that none holds more than that.
void CheckImportedSize(int conditions, int actions, long long rules);

// The imported table becomes the document: the editor and table copies of the descriptions, the
// variables, the statements and both matrices (one column per rule). Modified is the caller's:
// an imported table is untitled and unsaved.
void PutImportedTable(ImportedTable imported, TfrmDecisionTable& table, TfrmConditions& conditions,
                      TfrmActions& actions);

// A line of an imported text must stay one line of the table: false for a text holding CR, LF
// or NUL.
bool FitsOneLine(const std::string& text);

} // namespace verilune
