#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CellArea.h"
#include "units/StringGrid.h"
#include "units/TextList.h"

namespace verilune {

// What a copy puts on the clipboard, each form as Windows-1252 bytes:
// - text: tab-separated, one line per matrix row and one field per rule, as the HTML export
//   lays the table out, so that a spreadsheet takes it as cells;
// - html: the same cells as an HTML table;
// - rules: the program's own form, the selected rules whole with the descriptions of both
//   matrices, so that another table can take them as rules.
struct ClipboardForms {
    std::string text;
    std::string html;
    std::string rules;
};

// The table a copy reads: the descriptions and both matrices.
struct CopiedTable {
    const TextList& conditions;
    const TextList& actions;
    const StringGrid& conditionMatrix;
    const StringGrid& actionMatrix;
};

// The cells of area in `matrix` (one of the two of `table`); the area is kept inside the matrix.
ClipboardForms CopyCells(const CopiedTable& table, const StringGrid& matrix, CellArea area);

// The rules form read back: whole rules (every row of the matrix they were copied from was
// selected) or not, the descriptions, and the rules' cells, a column per rule.
struct CopiedRules {
    bool wholeRules = false;
    std::vector<std::string> conditions;
    std::vector<std::string> actions;
    StringGrid conditionCells;
    StringGrid actionCells;
    int ruleCount = 0;
};

// Nothing when the text is no rules form; a form cut short or past the grids' budget is none.
std::optional<CopiedRules> ReadRulesForm(std::string_view form);

} // namespace verilune
