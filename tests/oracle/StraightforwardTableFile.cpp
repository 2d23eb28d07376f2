/*
 * Reads a table file into the three forms by cutting its lines into tag blocks and each block into
 * a list of values. The four texts are set first, because the number of conditions and actions
 * gives the matrices their row counts. The rule count then comes from the rows of the decision
 * grid, and both matrices are sized before they are filled.
 */
#include "StraightforwardTableFile.h"

#include <algorithm>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "units/StringList.h"
#include "units/UnitXMLFunctions.h"

namespace verilune::oracle {

namespace {

// Empty lines inside the block are skipped, so they produce no empty values.
StringList ValuesOf(const StringList& table, const char* block, const char* item) {
    const StringList lines = ExtractTagBlock(table, block);
    StringList values;
    for (int i = 0; i < lines.Count(); ++i) {
        if (!lines[i].empty()) {
            values.Add(ExtractTagValue(lines[i], item));
        }
    }
    return values;
}

TextList ListOf(const StringList& values) {
    TextList list;
    for (int i = 0; i < values.Count(); ++i) {
        list.Append(values[i]);
    }
    return list;
}

// Each character is one cell: "-X" as row 0 puts "-" in rule 0 and "X" in rule 1. A row shorter
// than the matrix leaves its remaining cells unwritten.
void Fill(StringGrid& matrix, const StringList& rows) {
    for (int r = 0; r < rows.Count(); ++r) {
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            matrix.SetCell(static_cast<int>(k), r, rows[r].substr(k, 1));
        }
    }
}

} // namespace

void LoadTableByLines(TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions,
                      const std::string& path) {
    StringList lines;
    lines.LoadFromFile(path);
    const StringList tableLines = ExtractTagBlock(lines, "<DecisionTable>");
    table.mmoConditions2 = ListOf(ValuesOf(tableLines, "ConditionList", "ConditionItem"));
    conditions.mmoCondVars = ListOf(ValuesOf(tableLines, "ConditionVars", "ConditionVar"));
    table.mmoActions2 = ListOf(ValuesOf(tableLines, "ActionList", "ActionItem"));
    actions.mmoActionStatements =
        ListOf(ValuesOf(tableLines, "ActionStatements", "ActionStatement"));
    const StringList decisionRows = ValuesOf(tableLines, "DecisionGrid", "DecisionRow");
    const StringList actionRows = ValuesOf(tableLines, "ActionGrid", "ActionRow");

    // A table keeps exactly the rules its rows hold; without rows it has 2^n.
    const int conditionRows = std::max(table.mmoConditions2.Count(), 1);
    // The longest row decides: with two conditions, the rows "YN-" and "Y" give 3 rules, and no
    // rows give 1 << 2 = 4.
    std::size_t longest = 0;
    for (int r = 0; r < std::min(conditionRows, decisionRows.Count()); ++r) {
        longest = std::max(longest, decisionRows[r].size());
    }
    const int rules = longest > 0 ? static_cast<int>(longest) : 1 << conditionRows;
    // Erased before resizing, so that cells which a short row does not write cannot keep values of
    // the previous table.
    table.sgrConditions.EraseValues();
    table.sgrActions.EraseValues();
    table.sgrConditions.SetSize(rules, conditionRows);
    Fill(table.sgrConditions, decisionRows);
    table.sgrActions.SetSize(table.sgrConditions.ColCount(), table.mmoActions2.Count());
    Fill(table.sgrActions, actionRows);
    // Comes last, so that filling the table does not count as an unsaved change.
    table.MarkSaved();
}

} // namespace verilune::oracle
