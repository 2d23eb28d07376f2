#pragma once

#include <string>

#include "ImportedTable.h"
#include "units/ReadFile.h"
#include "units/WorkProgress.h"

namespace verilune {

class TfrmDecisionTable;

// The table as a spreadsheet holds it, in the HTML export's layout: a first row of "Rule", an
// empty cell and the rule numbers; a row per condition line (description, variable, its cells);
// an empty row; a row per action line (description, statement, its marks). The empty row is
// where the conditions end: a condition reduced to "-" in every rule looks like an action
// otherwise. UTF-8 with a byte-order mark, which spreadsheets take as the sign of UTF-8.

// Writes the file whole or not at all. The rows follow the description lines, as in the HTML
// export; every row has a cell per rule of the condition matrix. With a progress, each cell
// reported, and nothing written when a stop is asked for (WorkStopped).
void ExportCsv(const TfrmDecisionTable& table, const std::string& fileName);
void ExportCsv(const TfrmDecisionTable& table, const std::string& fileName, WorkProgress& progress);

// Reads exactly that layout back, checked whole: a comma, semicolon or tab after "Rule" is the
// separator (spreadsheets in some languages save with semicolons), a file that is not UTF-8 is
// taken as Windows-1252 (as spreadsheets save "CSV" in the West). Condition cells must be Y, N
// or "-", action cells X, x, "-" or blank (which becomes "-"); blanks around a cell do not
// count. Every refusal names the row and column.
ImportedTable ReadCsvFile(const std::string& fileName,
                          const FileReadCalls& calls = FileReadCalls::System());

} // namespace verilune
