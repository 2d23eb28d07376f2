/*
 * Turns ordered, overlapping rules into exclusive ones by working out the answer for each possible
 * input. FirstRules fills an array of 2^conditions entries with the first matching rule of each
 * input. From it a temporary decision table page gets one fully specified column per covered
 * input, Minimize merges those columns, and ReadBack replaces the imported table's rules with the
 * result. The imported table stays unchanged until then, since the columns copy their action marks
 * from it.
 */
#include "FirstHitRules.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/minimize/Minimize.h"
#include "units/Error.h"

namespace verilune {

namespace {

constexpr std::int32_t NoRule = -1;
// The inputs visited over all rules: 256 times the inputs of 20 conditions.
constexpr std::uint64_t MaxVisits = std::uint64_t{1} << 28;
// Minimize's share; the import is one command the user waits for.
constexpr std::chrono::milliseconds CoverTime{3000};

// For every input (bit n - 1 - r set where condition r does not hold, as the matrix builds
// them), the first rule that matches it, or NoRule.
std::vector<std::int32_t> FirstRules(const ImportedTable& table, int conditions) {
    const auto n = static_cast<std::size_t>(conditions);
    // One bit per condition, so conditions has to stay below 32, the width of the shifted type.
    const std::uint32_t all = (std::uint32_t{1} << conditions) - 1;
    std::vector<std::int32_t> first(std::size_t{1} << conditions, NoRule);
    std::uint64_t visits = 0;
    for (int rule = 0; rule < table.rules; ++rule) {
        // care marks the conditions the rule tests, value those it wants not to hold. For the
        // cells "Y-N", care is 101, value 001 and free 010, so the rule matches inputs 001 and
        // 011.
        std::uint32_t care = 0;
        std::uint32_t value = 0;
        for (std::size_t row = 0; row < n; ++row) {
            const char cell = table.conditionCells[static_cast<std::size_t>(rule) * n + row];
            const std::uint32_t bit = std::uint32_t{1} << (n - 1 - row);
            care |= cell != '-' ? bit : 0;
            value |= cell == 'N' ? bit : 0;
        }
        const std::uint32_t free = all & ~care;
        // A rule with k dashes matches 2^k inputs. They are counted before the loop visits them,
        // so a refusal comes before the rule's work is done. With 20 conditions, 256 rules of
        // dashes alone just fit.
        visits += std::uint64_t{1} << __builtin_popcount(free);
        if (visits > MaxVisits) {
            throw Error("The rules of this FIRST table overlap too often to be made exclusive.");
        }
        // Steps down through every subset of the free bits: 101, 100, 001, 000. Zero has to be
        // handled before the break, as it is the rule's value alone; stepping on from it would
        // wrap round to free and never end.
        for (std::uint32_t subset = free;; subset = (subset - 1) & free) {
            std::int32_t& owner = first[value | subset];
            // Rules are visited in file order, so an input that already has an owner keeps the
            // earlier rule.
            if (owner == NoRule) {
                owner = rule;
            }
            if (subset == 0) {
                break;
            }
        }
    }
    return first;
}

// Cells lie rule by rule, so rule r's row w is at r * conditions + w. Only the real action rows
// are read, which leaves out the spare row the page has when there are no actions.
void ReadBack(const TfrmDecisionTable& page, ImportedTable& table, int conditions, int actions) {
    const int rules = page.sgrConditions.ColCount();
    table.rules = rules;
    table.conditionCells.assign(static_cast<std::size_t>(rules) * conditions, '-');
    table.actionCells.assign(static_cast<std::size_t>(rules) * actions, '-');
    for (int rule = 0; rule < rules; ++rule) {
        for (int row = 0; row < conditions; ++row) {
            table.conditionCells[static_cast<std::size_t>(rule) * conditions + row] =
                page.sgrConditions.CellByte(rule, row);
        }
        for (int row = 0; row < actions; ++row) {
            table.actionCells[static_cast<std::size_t>(rule) * actions + row] =
                page.sgrActions.CellByte(rule, row);
        }
    }
}

} // namespace

std::string MakeFirstHitExclusive(ImportedTable& table) {
    const int conditions = table.conditions.Count();
    const int actions = table.actions.Count();
    // Kept now because table.rules is overwritten below and the note gives both counts.
    const int rulesBefore = table.rules;
    if (conditions == 0 || table.rules == 0) {
        // Without conditions every rule matches the one input, and the first decides.
        table.rules = std::min(table.rules, 1);
        table.conditionCells.clear();
        // The first rule's marks come first in the array, so cutting it to one rule's length keeps
        // just those.
        table.actionCells.resize(static_cast<std::size_t>(table.rules) * actions);
    } else {
        const std::vector<std::int32_t> first = FirstRules(table, conditions);
        int covered = 0;
        // Sizes the grids before they are filled. It is at least 1 here, since each rule matches
        // at least one input.
        for (const std::int32_t rule : first) {
            covered += rule != NoRule ? 1 : 0;
        }
        // One rule per input covered, with its first rule's marks: exclusive, and then the fewest.
        TfrmConditions conditionsPage;
        TfrmActions actionsPage;
        TfrmDecisionTable page(conditionsPage, actionsPage);
        page.mmoConditions2 = table.conditions;
        page.mmoActions2 = table.actions;
        page.sgrConditions.SetSize(covered, conditions);
        // The grid gets at least one row even when the table has no actions; the copy below then
        // copies nothing.
        page.sgrActions.SetSize(covered, std::max(actions, 1));
        page.sgrConditions.StoreArea(covered, conditions);
        page.sgrActions.StoreArea(covered, std::max(actions, 1));
        int column = 0;
        for (std::size_t input = 0; input < first.size(); ++input) {
            if (first[input] == NoRule) {
                continue;
            }
            char* const cells = page.sgrConditions.ColumnBytes(column);
            for (int row = 0; row < conditions; ++row) {
                // The same bit order as in FirstRules, row 0 being the highest bit: with three
                // conditions, input 1 becomes Y, Y, N.
                cells[row] = ((input >> (conditions - 1 - row)) & 1) != 0 ? 'N' : 'Y';
            }
            char* const marks = page.sgrActions.ColumnBytes(column);
            const std::size_t from = static_cast<std::size_t>(first[input]) * actions;
            std::copy_n(table.actionCells.data() + from, actions, marks);
            ++column;
        }
        Minimize(page, MinimizeOptions{CoverTime});
        ReadBack(page, table, conditions, actions);
    }
    return "The file's hit policy is FIRST: where its rules overlap, their order decides. A "
           "Verilune table's rules exclude each other, so each input was given the actions of the "
           "first rule it matches, and the " +
           std::to_string(rulesBefore) + " rules became " + std::to_string(table.rules) +
           " exclusive rules that take the same actions on every input (Minimize's cover).";
}

} // namespace verilune
