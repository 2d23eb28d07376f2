#pragma once

namespace verilune {

class TfrmDecisionTable;

// Add missing rules: the gap rules of the analysis join the table as new rules at its end, in
// the order of their first case, their condition cells "Y", "N" or "-" and every action cell
// "-", so that the user marks them next. The new rules are reported for the table page to
// select, the first one scrolled to. Changes nothing when the table is complete; refused as
// Analyse refuses, and when the grids cannot take the new rules, before anything changes.
// Returns the number of rules added; the page is told it changed when there are any.
int AddMissingRules(TfrmDecisionTable& table);

} // namespace verilune
