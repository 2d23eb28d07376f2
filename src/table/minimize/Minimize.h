#pragma once

#include <chrono>

namespace verilune {

class TfrmDecisionTable;

// "Minimize": replaces the rules of the table by the fewest rules that take the same actions on
// every case (every combination of answers to the conditions), the rules excluding each other
// as those of a table built by DecisionTable do; cases no rule covers stay uncovered.
//
// What the table means. A condition cell "Y" or "N" asks for that answer, "-" lets the
// condition be; any other cell (empty, blank, another character) makes the command refuse with
// an Error naming the rule and row. A rule's actions are its action cells' texts, compared
// exactly as Reduce compares them ("x" and "X" differ), an empty cell and a blank being one.
// Rules that overlap with the same actions are accepted; rules that share a case but take
// different actions make the table ambiguous, and it is refused with an Error naming both
// rules. So is a table whose action matrix is not exactly as wide as its condition matrix.
// A refused table is left as it was.
//
// How. The table becomes a case table: the action set of every case, 2^n entries. A greedy cover
// grows a cube from each lowest case not yet covered (GreedyCover). Up to ExactConditions (10)
// conditions an exact search improves it: the cases of each action set fall into connected
// parts, and each part is partitioned into the fewest cubes by branch and bound over all cubes
// inside it, cut by a lower bound of cases that no common cube can join (ExactCover,
// PartitionSearch). Unless that search finished, and so proved its cover the smallest, Reduce
// all runs on a copy of the table until the time limit, and its result is taken when it is an
// exclusive cover with fewer rules. Nothing is exponential beyond the exact bound: the case
// table, the greedy cover and the Reduce passes are linear in the 2^n cases.
//
// The result. The rules are ordered by the first case each covers (a full table keeps
// DecisionTable's order), their condition cells "Y", "N" or "-", their action cells copied
// from an original rule with the same actions. Only the two matrices change: the descriptions,
// variables and statements stay, and the file format is the same. When the result has no fewer
// rules than the table and the table's rules already exclude each other, nothing changes.
// Otherwise Modified is set. The time limit holds for the whole command, give or take one
// Reduce pass (about a second at 20 conditions).
struct MinimizeOptions {
    std::chrono::milliseconds timeLimit{10000};
};

struct MinimizeResult {
    int rulesBefore = 0;
    int rulesAfter = 0;
    bool proven = false;  // no table doing the same with exclusive rules has fewer
    bool changed = false; // the matrices were replaced
    int RulesSaved() const { return rulesBefore - rulesAfter; }
};

MinimizeResult Minimize(TfrmDecisionTable& table, const MinimizeOptions& options = {});

} // namespace verilune
