#pragma once

#include <string>

#include <chrono>

namespace verilune {

class TfrmDecisionTable;
class WorkProgress;

// "Minimize": replaces the rules of the table by the fewest rules that take the same actions on
// every case (every combination of answers to the conditions), the rules excluding each other
// as those of a table built by DecisionTable do; cases no rule covers stay uncovered.
//
// What the table means. A condition cell "Y" or "N" asks for that answer, "-" lets the
// condition be; any other cell (empty, blank, another character) makes the command refuse with
// an Error naming the rule and row. A rule's actions are its action cells read as the code
// export reads them: "x", "X" and "xX" one mark, "-" and blanks none (ActionColumns).
// Rules that overlap with the same actions are accepted; rules that share a case but take
// different actions make the table ambiguous, and it is refused with an Error naming both
// rules. So is a table whose action matrix is not exactly as wide as its condition matrix.
// A refused table is left as it was.
//
// How. The table becomes a case table: the action set of every case, 2^n entries. A greedy cover
// grows a cube from each lowest case not yet covered (GreedyCover). Up to ExactConditions (10)
// conditions an exact search improves it within nine tenths of the time limit: the cases of each
// action set fall into connected parts, and each part is partitioned into the fewest cubes by
// branch and bound over all cubes inside it, cut by two lower bounds, cases that no common cube can
// join and a Lagrangian relaxation of the partition, whose reduced costs also rule out cubes and
// order the branches, deepening one cube at a time from the lower bound (ExactCover,
// PartitionSearch); it proves random tables of up to 8 conditions well within the default limit.
// Unless that search finished, and so proved its cover the smallest, Reduce all runs on a copy of
// the table for the rest of the time, and its result is taken when it is an exclusive cover with
// fewer rules. Nothing is exponential beyond the exact bound: the case table, the greedy cover and
// the Reduce passes are linear in the 2^n cases. At 20 conditions and 20 actions the case table is
// 4 MB, and the process peaks at about 140 MB with the table itself and the copy that Reduce all
// works on (Reduce all alone: about 80 MB).
//
// The time limit. The search stops at its share of it; a Reduce pass cannot be stopped once it
// runs, so one is started only when it can be expected (from the pass before, or for the first
// from the time taken so far) to end in time. Reading the table, the greedy cover and writing
// the result are never cut: together about a second at 20 conditions.
//
// The result. The rules are ordered by the first case each covers (a full table keeps
// DecisionTable's order), their condition cells "Y", "N" or "-", their action cells copied
// from an original rule with the same actions. Only the two matrices change (their column
// counts and the cells inside their size) and the page is told it changed: the descriptions,
// variables and statements stay, and the file format is the same. When the result has no fewer
// rules than the table and the table's rules already exclude each other, nothing changes at all. A
// table whose rules overlap may need more exclusive rules than it has: RulesSaved() is then
// negative.
//
// For the Edit menu: call Minimize(table) as one step of the history; an Error is the refusal,
// shown as it is; otherwise tell RulesSaved() and whether the result is proven the smallest.
//
// As long work: the progress, when given, is told the share of the time limit used, and a stop
// it asks for ends the exact search and the Reduce passes as the time limit does (the search
// looks at it at every node, as at the clock); the table then holds a result that the caller
// drops.
struct MinimizeOptions {
    std::chrono::milliseconds timeLimit{10000};
    WorkProgress* progress = nullptr;
};

struct MinimizeResult {
    int rulesBefore = 0;
    int rulesAfter = 0;
    bool proven = false;  // no table doing the same with exclusive rules has fewer
    bool changed = false; // the matrices were replaced
    int RulesSaved() const { return rulesBefore - rulesAfter; }
};

MinimizeResult Minimize(TfrmDecisionTable& table, const MinimizeOptions& options = {});

// What Minimize reports: the rules it saved and whether the result is proven minimal.
std::string MinimizeMessage(const MinimizeResult& result);

} // namespace verilune
