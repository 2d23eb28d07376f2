#pragma once

#include <string>

namespace verilune {

class TfrmDecisionTable;

// The checks as the Edit menu runs them: the message, the rules it names reported on the table
// page (Reported and Steps) for it to select, and the first of them made current and scrolled to.
std::string ReportConsistency(TfrmDecisionTable& table);
std::string ReportCompleteness(TfrmDecisionTable& table);

} // namespace verilune
