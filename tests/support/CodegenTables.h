#pragma once

// Tables for the code generator's tests, fuzz harness and benchmarks, and a plain reference for
// what a table does on an input, written apart from the generator.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "codegen/DecisionTree.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune::testing_support {

// The table page and its two pages, filled from rows: one string per matrix row, one character
// per cell ("." for an empty cell).
struct CodegenDocument {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};

    // Conditions "Condition i" with variables c0, c1, ...; actions "Action i" with the
    // statements given (as many as actionRows when empty: "a0();", ...).
    void Set(const std::vector<std::string>& conditionRows,
             const std::vector<std::string>& actionRows, std::vector<std::string> statements = {});
    int Conditions() const { return table.mmoConditions2.Count(); }
    int Rules() const { return table.sgrConditions.ColCount(); }
};

// The whole text of lines joined with CR LF.
std::string Joined(const std::vector<std::string>& lines);

// What the table does on each input (bit n - 1 - r set where condition r does not hold): the
// action rows, in order, that the matching rules mark with "X" or "x", as " 0 2"; "" where no
// rule matches or the rule marks none. Read straight from the cells, rule by rule. Empty when two
// matching rules mark different actions.
std::vector<std::string> ReferenceActions(const CodegenDocument& document);

// The outcome of a decision tree for an input.
std::uint32_t Decide(const DecisionTree& tree, int root, std::uint32_t input, int conditions);

// Random tables. Actions come from a small palette of mark patterns so that rules merge.
class RandomTables {
public:
    explicit RandomTables(std::uint32_t seed) : random_(seed) {}

    // Every rule of n conditions, each marked with one of palette patterns over actions rows.
    void Full(CodegenDocument& document, int conditions, int actions, int palette);
    // A table whose outcome follows a few wide rules (first match wins), built full and then
    // reduced until Reduce merges nothing more: a realistic reduced table.
    void Reduced(CodegenDocument& document, int conditions, int actions, int wideRules);
    // Random rules with "-" cells that overlap without disagreeing, some deleted: tables with
    // don't-cares and gaps that no reduction produces.
    void Overlapping(CodegenDocument& document, int conditions, int actions, int rules);

    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }

private:
    std::string RandomMarks(int actions);
    std::mt19937 random_;
};

// Reduce until a pass merges nothing.
void ReduceFully(TfrmDecisionTable& table);

} // namespace verilune::testing_support
