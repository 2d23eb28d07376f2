#pragma once

#include <string>
#include <vector>

#include "reduction/Contradiction.h"

namespace verilune {

class TfrmDecisionTable;

// The checks as the Edit menu runs them: the message, the rules it names reported on the table
// page (Reported and Steps) for it to select, and the first of them made current and scrolled to.
std::string ReportConsistency(TfrmDecisionTable& table);
std::string ReportCompleteness(TfrmDecisionTable& table);
// The same in two steps, for long work: what the check finds, from the document only read (on any
// thread), then reported on the table.
std::string ReportConsistency(TfrmDecisionTable& table, const Contradiction& found);
std::string ReportCompleteness(TfrmDecisionTable& table, std::vector<int> incompleteRules);

} // namespace verilune
