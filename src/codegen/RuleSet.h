#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace verilune {

class TfrmDecisionTable;
struct Language;

// A table read for code generation: named conditions, actions with their statements, and each
// rule as the set of inputs it matches.
//
// An input is a number below 2^n whose bit n - 1 - r is 0 when condition r holds, so that input c
// is the rule c of a freshly built table. A rule matches the inputs that agree with its value on
// the bits of its care mask; a "-" cell leaves its bit out of the mask.
struct RuleSet {
    struct Condition {
        std::string description;
        std::string variable;
    };
    struct Action {
        std::string description;
        std::string statement; // empty when the action has none (then no rule marks it)
    };
    struct Rule {
        std::uint32_t care = 0;
        std::uint32_t value = 0;
        std::uint32_t outcome = 0; // index into outcomes
    };

    std::vector<Condition> conditions;
    std::vector<Action> actions;
    std::vector<Rule> rules;
    // The distinct lists of marked actions, in action order; entry 0 is the empty list, the
    // outcome of an input that no rule covers too.
    std::vector<std::vector<int>> outcomes{{}};

    int ConditionCount() const { return static_cast<int>(conditions.size()); }
    std::uint32_t Bit(int condition) const {
        return std::uint32_t{1} << (ConditionCount() - 1 - condition);
    }
};

// Reads the table page's document, refusing with an Error, whose text names the place, what the
// language cannot express: matrices that do not match the descriptions, a condition without a
// valid variable of the language or with one used twice, a condition cell other than Y, N and
// "-", an action cell other than X, x, "-" and blank, an action that a rule marks but that has
// no statement or one that would join the next line to it (a backslash at its end, in C and
// Python). A variable the language reserves or its compilers predefine is no valid variable.
// A target that runs no statements (DMN, whose outputs are the actions) reads them as Dropped,
// and then a marked action needs none.
enum class Statements { Required, Dropped };
RuleSet ReadRuleSet(const TfrmDecisionTable& table, const Language& language,
                    Statements statements = Statements::Required);

} // namespace verilune
