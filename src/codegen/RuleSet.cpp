/*
 * Reads a decision table into a RuleSet for one target language, or throws an Error that tells the
 * user what stands in the way. ReadRuleSet checks the matrices' sizes first, then reads conditions
 * and actions; RuleReader comes after them because it takes row counts, bits and message texts
 * from those lists. Each rule becomes two bit masks for its conditions and a number for its list
 * of marked actions, equal lists sharing a number. Statements are checked last, when it is known
 * which actions the rules mark.
 */
#include "RuleSet.h"

#include <string_view>
#include <unordered_map>

#include "Language.h"
#include "table/FormDecisionTable.h"
#include "units/Error.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

std::string LineName(const char* kind, int index, const std::string& description) {
    return std::string(kind) + " line " + std::to_string(index + 1) + " (" + Quoted(description) +
           ")";
}

// Blanks at either end are never part of a name; a variable typed with a trailing space still
// names its variable.
std::string Trimmed(const std::string& text) {
    // Every byte up to the space counts as blank, tabs and control characters included. The
    // unsigned cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would
    // compare as negative and be cut off.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') {
        --end;
    }
    return text.substr(begin, end - begin);
}

// There may be fewer variables or statements than descriptions; a missing line reads as empty.
std::string LineOr(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

// A grid keeps one row even when there is no description, hence the max with 1. Equal column
// counts let RuleReader use one rule index for both matrices, and the row counts tie each row to
// its description.
void CheckShape(const TfrmDecisionTable& table, int conditions, int actions) {
    const StringGrid& conditionMatrix = table.sgrConditions;
    const StringGrid& actionMatrix = table.sgrActions;
    if (conditions > TfrmDecisionTable::MaxConditions ||
        conditionMatrix.RowCount() != std::max(conditions, 1) ||
        actionMatrix.RowCount() != std::max(actions, 1) ||
        actionMatrix.ColCount() != conditionMatrix.ColCount()) {
        throw Error("The matrices do not match the descriptions; build the table again from the "
                    "Conditions and Actions pages before generating code.");
    }
}

void RefuseReserved(const Language& language, const std::string& variable,
                    const std::string& place) {
    const std::string start = "The variable " + Quoted(variable) + " of the " + place;
    switch (language.ReservationOf(variable)) {
    case Language::Reservation::Word:
        throw Error(start + " is a reserved word of " + language.name + ".");
    case Language::Reservation::Prefix:
        throw Error(start + " is a name " + language.name +
                    " reserves for its compilers and libraries.");
    case Language::Reservation::Predefined:
        throw Error(start + " is predefined as a macro by the usual compilers of " + language.name +
                    ".");
    case Language::Reservation::None:
        break;
    }
}

std::vector<RuleSet::Condition> ReadConditions(const TfrmDecisionTable& table,
                                               const Language& language) {
    const std::vector<std::string> descriptions = table.mmoConditions2.Lines();
    const std::vector<std::string> variables = table.ConditionVariables().Lines();
    std::vector<RuleSet::Condition> conditions;
    std::unordered_map<std::string, int> lineOfVariable;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const int line = static_cast<int>(i);
        const std::string variable = Trimmed(LineOr(variables, i));
        const std::string place = LineName("condition", line, descriptions[i]);
        if (variable.empty()) {
            throw Error("The " + place + " has no variable.");
        }
        // Asked before IsIdentifier, which refuses reserved names too but would leave only the
        // general message to give.
        RefuseReserved(language, variable, place);
        if (!language.IsIdentifier(variable)) {
            throw Error("The variable " + Quoted(variable) + " of the " + place +
                        " is not a valid name in " + language.name + ".");
        }
        const auto [earlier, isNew] = lineOfVariable.emplace(variable, line);
        if (!isNew) {
            throw Error("The variable " + Quoted(variable) + " of the " + place +
                        " is already used on condition line " +
                        std::to_string(earlier->second + 1) + ".");
        }
        conditions.push_back({descriptions[i], variable});
    }
    return conditions;
}

std::vector<RuleSet::Action> ReadActions(const TfrmDecisionTable& table) {
    const std::vector<std::string> descriptions = table.mmoActions2.Lines();
    const std::vector<std::string> statements = table.ActionStatements().Lines();
    std::vector<RuleSet::Action> actions;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const std::string statement = LineOr(statements, i);
        // A blank statement is stored as empty, so the later check need only test for empty. Any
        // other is kept untrimmed, with its indentation and trailing blanks.
        actions.push_back({descriptions[i], IsBlank(statement) ? std::string() : statement});
    }
    return actions;
}

// A rule's cells as StringGrid::CellByte gives them, read straight from the rule's column: a
// table of a million rules is read a cell at a time.
class RuleCells {
public:
    // bytes_ is declared before rows_ and therefore set first, which the null test relies on;
    // swapping the fields would read it uninitialised. When there is no column to read, rows_ is 0
    // and Byte answers '\0' for each row.
    RuleCells(const StringGrid& matrix, int rule)
        : bytes_(matrix.ColumnBytes(rule)), rows_(bytes_ == nullptr ? 0 : matrix.StoredRows()) {}
    char Byte(int row) const { return row < rows_ ? bytes_[row] : '\0'; }

private:
    const char* bytes_;
    int rows_;
};

enum class Mark { Marked, Unmarked, Invalid };

// "x", "X" and "xX" mark an action, as for the completeness check; "-" and blanks do not.
Mark ActionMark(const StringGrid& matrix, const RuleCells& cells, int rule, int row) {
    // One byte settles the common cells. Only the others pay for a string with the cell's text,
    // which tells xX and blanks from invalid content.
    switch (cells.Byte(row)) {
    case 'X':
    case 'x':
        return Mark::Marked;
    case '-':
        return Mark::Unmarked;
    default:
        break;
    }
    const std::string cell = matrix.Cell(rule, row);
    if (cell == "xX") {
        return Mark::Marked;
    }
    return IsBlank(cell) ? Mark::Unmarked : Mark::Invalid;
}

class RuleReader {
public:
    explicit RuleReader(RuleSet& rules) : set_(rules) {}

    void Read(const TfrmDecisionTable& table, const Language& language, Statements statements) {
        const int ruleCount = table.sgrConditions.ColCount();
        set_.rules.reserve(static_cast<std::size_t>(ruleCount));
        std::vector<int> marked;
        for (int rule = 0; rule < ruleCount; ++rule) {
            RuleSet::Rule read = ConditionsOf(table.sgrConditions, rule);
            // Reusing the vector spares an allocation per rule. Rows are added in ascending order,
            // so rules that mark the same actions build equal lists and get the same outcome.
            marked.clear();
            const RuleCells actionCells(table.sgrActions, rule);
            for (int row = 0; row < static_cast<int>(set_.actions.size()); ++row) {
                const Mark mark = ActionMark(table.sgrActions, actionCells, rule, row);
                if (mark == Mark::Invalid) {
                    RefuseCell(rule, "action", row, set_.actions[row].description,
                               table.sgrActions.Cell(rule, row), "X, x, - or blank");
                }
                if (mark == Mark::Marked) {
                    marked.push_back(row);
                }
            }
            read.outcome = OutcomeOf(marked);
            set_.rules.push_back(read);
        }
        if (statements == Statements::Required) {
            CheckMarkedStatements(language);
        }
    }

private:
    RuleSet::Rule ConditionsOf(const StringGrid& matrix, int rule) const {
        RuleSet::Rule read;
        const RuleCells cells(matrix, rule);
        for (int row = 0; row < set_.ConditionCount(); ++row) {
            const char cell = cells.Byte(row);
            // Without branches: "Y" and "N" come in no order a processor could guess.
            const auto holds = static_cast<std::uint32_t>(cell == 'Y');
            const auto fails = static_cast<std::uint32_t>(cell == 'N');
            // care gets the row's bit for Y and for N, value for N alone. Y, -, N in rows 0 to 2
            // give care = Bit(0) | Bit(2) and value = Bit(2), so value never has a bit that care
            // lacks.
            read.care |= (holds | fails) * set_.Bit(row);
            read.value |= fails * set_.Bit(row);
            // A blank condition cell is refused here, unlike a blank action cell, which counts as
            // unmarked.
            if ((holds | fails) == 0 && cell != '-') {
                RefuseCell(rule, "condition", row, set_.conditions[row].description,
                           matrix.Cell(rule, row), "Y, N or -");
            }
        }
        return read;
    }

    [[noreturn]] static void RefuseCell(int rule, const char* kind, int row,
                                        const std::string& description, const std::string& cell,
                                        const char* allowed) {
        // The rule is shown by its column index, counted from 0, while LineName counts lines from
        // 1.
        throw Error("Rule " + std::to_string(rule) + " holds " + Quoted(cell) + " in the " +
                    LineName(kind, row, description) + "; code can be generated only from " +
                    allowed + ".");
    }

    // An action that no rule marks is never run and needs no statement; it is not written
    // either, so a statement that would join the next line to it harms nothing there.
    void CheckMarkedStatements(const Language& language) const {
        std::vector<bool> isMarked(set_.actions.size());
        // Walking the distinct outcomes gives the same marks as walking the rules, with less work
        // where many rules share a list.
        for (const std::vector<int>& outcome : set_.outcomes) {
            for (const int action : outcome) {
                isMarked[action] = true;
            }
        }
        for (std::size_t row = 0; row < set_.actions.size(); ++row) {
            const RuleSet::Action& action = set_.actions[row];
            if (isMarked[row] && action.statement.empty()) {
                throw Error("The " + LineName("action", static_cast<int>(row), action.description) +
                            " is marked but has no statement.");
            }
            if (isMarked[row] && language.JoinsNextLine(action.statement)) {
                throw Error("The statement of the " +
                            LineName("action", static_cast<int>(row), action.description) +
                            " ends in a backslash, which joins the next line of " + language.name +
                            " to it; the code after it would not run as written.");
            }
        }
    }

    // A new list gets the next position in outcomes as its number, so numbers serve as indexes.
    // The map starts with the empty list as 0, which requires outcomes to hold that list at
    // position 0 before the first call; otherwise the first marked list would get 0 too. The lists
    // {}, {0, 2}, {1}, {0, 2} then give 0, 1, 2, 1.
    std::uint32_t OutcomeOf(const std::vector<int>& marked) {
        const auto [found, isNew] =
            outcomeIds_.emplace(marked, static_cast<std::uint32_t>(set_.outcomes.size()));
        if (isNew) {
            set_.outcomes.push_back(marked);
        }
        return found->second;
    }

    RuleSet& set_;
    struct ListHash {
        std::size_t operator()(const std::vector<int>& list) const {
            std::uint64_t hash = list.size();
            for (const int action : list) {
                // Each step builds on the one before, so the order of the actions counts as well
                // as their values. Multiplication carries only upwards, so the high half is folded
                // into the low bits at the end, which are what a 32-bit size_t would keep.
                hash = (hash ^ static_cast<std::uint32_t>(action)) * 0x100000001B3ull;
            }
            return static_cast<std::size_t>(hash ^ (hash >> 32));
        }
    };
    // Looked up once per rule: hashed, as a million rules with many different lists ask.
    std::unordered_map<std::vector<int>, std::uint32_t, ListHash> outcomeIds_{{{}, 0}};
};

} // namespace

RuleSet ReadRuleSet(const TfrmDecisionTable& table, const Language& language,
                    Statements statements) {
    RuleSet rules;
    CheckShape(table, table.mmoConditions2.Count(), table.mmoActions2.Count());
    rules.conditions = ReadConditions(table, language);
    rules.actions = ReadActions(table);
    RuleReader(rules).Read(table, language, statements);
    return rules;
}

} // namespace verilune
