#pragma once

#include <string>
#include <vector>

#include "units/TextList.h"

namespace verilune {

class TfrmActions;
class TfrmConditions;
class TfrmDecisionTable;

// A Corvale plan file as read, before it goes into the document: the import in two steps, so
// that a plan that cannot be imported is refused before anything changes (BttImport.cpp).
struct PlanFile {
    TextList conditions;
    TextList actions;
    std::vector<std::string> tableRows;
};

// Reads the plan and checks it against the grids' budget.
PlanFile ReadBttFile(const std::string& fileName);
// Puts the plan into the pages' descriptions and the table page's matrices, which the page is
// told is a change.
void ImportPlan(PlanFile plan, TfrmDecisionTable& table, TfrmConditions& conditions,
                TfrmActions& actions);

} // namespace verilune
