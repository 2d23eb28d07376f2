#pragma once

#include <string>

namespace verilune {
class TfrmActions;
class TfrmConditions;
class TfrmDecisionTable;
} // namespace verilune

namespace verilune::oracle {

// The table file read the plain way: the file as a list of lines, every block taken with
// ExtractTagBlock, every item with ExtractTagValue, every cell written on its own. For files
// within the table's bounds (it leaves the bound checks out).
void LoadTableByLines(TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions,
                      const std::string& path);

} // namespace verilune::oracle
