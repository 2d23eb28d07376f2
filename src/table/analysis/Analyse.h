#pragma once

#include "Findings.h"
#include "units/StringGrid.h"

namespace verilune {

class TfrmDecisionTable;

// Analyse: one pass over the table that finds what the checks, the code export and Reduce
// would each say, and more (FindingKind). The table is read, never changed.
//
// How, and what it costs. The rules become classes of equal cubes (AnalysedRules) and each
// class's cases are marked in a case table of 2^n entries (CaseCoverage): overlaps are found at
// the cases covered twice, each pair of classes once, at the lowest case the two share; so the
// search is linear in the cases the rules cover and in the pairs found, never in the square of
// the rules. Mergeable pairs are looked up, per rule and row, as the cube that differs there
// (at its lowest case); gaps are covered by Minimize's greedy cover, made the fewest by its exact
// search up to 8 conditions where that search ends within 50 ms.
//
// Refused with an Error: a condition cell other than Y, N and -, matrices of different widths,
// and rules that overlap past CaseCoverage's budget.
Findings Analyse(const StringGrid& conditions, const StringGrid& actions);
Findings Analyse(const TfrmDecisionTable& table);

// The gap findings' cases, as rules: the fewest "-" rules that cover exactly the cases no rule
// covers.
std::vector<Cube> GapRules(const Findings& findings);

// True when the findings hold a conflict, an ambiguous overlap or a gap: what makes
// `verilune-cli analyse` fail.
bool HasFault(const Findings& findings);

} // namespace verilune
