/*
 * Builds fixed and random decision tables and works out, without the code generator, what each one
 * does. Rows are strings with one character per rule, and an input is a number in which bit n - 1
 * - r is 1 when condition r does not hold. ReferenceActions and Decide read the table and the tree
 * by that numbering, and Full lays out its rules so that rule i is input i. Reduced starts from
 * Full and needs that order; Overlapping relies on ReferenceActions to refuse rules that
 * contradict each other.
 */
#include "CodegenTables.h"

#include <algorithm>

#include "units/StringGrid.h"

namespace verilune::testing_support {

namespace {

void SetRows(StringGrid& grid, const std::vector<std::string>& rows, int cols) {
    // The grid gets one row even when none is given, which is why RowsOf is told the row count.
    grid.SetSize(cols, static_cast<int>(std::max<std::size_t>(rows.size(), 1)));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < cols; ++col) {
            // Each row must have at least cols characters; the index is not checked.
            const char cell = rows[row][static_cast<std::size_t>(col)];
            grid.SetCell(col, static_cast<int>(row),
                         cell == '.' ? std::string() : std::string(1, cell));
        }
    }
}

std::vector<std::string> Numbered(const char* prefix, std::size_t count, const char* suffix) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(prefix + std::to_string(i) + suffix);
    }
    return lines;
}

// The inputs a rule matches: its Y and N cells fixed, every combination of the rest.
std::vector<std::uint32_t> InputsOf(const std::vector<std::string>& rows, int rule) {
    const int n = static_cast<int>(rows.size());
    // For a rule Y, -, N over three conditions, {0} stays for Y, becomes {0, 2} for "-" and {1, 3}
    // for N.
    std::vector<std::uint32_t> inputs{0};
    for (int r = 0; r < n; ++r) {
        const char cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(rule)];
        const std::uint32_t bit = std::uint32_t{1} << (n - 1 - r);
        // Taken before the loop, which appends to inputs; the new entries already have the bit.
        const std::size_t count = inputs.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (cell == 'N') {
                inputs[i] |= bit;
            } else if (cell != 'Y') {
                inputs.push_back(inputs[i] | bit);
            }
        }
    }
    return inputs;
}

std::vector<std::string> RowsOf(const StringGrid& grid, int rows) {
    std::vector<std::string> text(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            // Any other cell, the empty one included, becomes "?", so that character i of a row
            // stays rule i.
            const std::string cell = grid.Cell(col, row);
            // "xX" marks an action as "x" does.
            text[static_cast<std::size_t>(row)] += cell.size() == 1 ? cell[0]
                                                   : cell == "xX"   ? 'x'
                                                                    : '?';
        }
    }
    return text;
}

} // namespace

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

void CodegenDocument::Set(const std::vector<std::string>& conditionRows,
                          const std::vector<std::string>& actionRows,
                          std::vector<std::string> statements) {
    // Without conditions the action rows give the number of rules, so at least one must be there.
    const int rules = conditionRows.empty() ? static_cast<int>(actionRows.front().size())
                                            : static_cast<int>(conditionRows.front().size());
    table.mmoConditions2.SetText(Joined(Numbered("Condition ", conditionRows.size(), "")));
    frmConditions.mmoCondVars.SetText(Joined(Numbered("c", conditionRows.size(), "")));
    table.mmoActions2.SetText(Joined(Numbered("Action ", actionRows.size(), "")));
    if (statements.empty()) {
        statements = Numbered("a", actionRows.size(), "();");
    }
    frmActions.mmoActionStatements.SetText(Joined(statements));
    SetRows(table.sgrConditions, conditionRows, rules);
    SetRows(table.sgrActions, actionRows, rules);
}

std::vector<std::string> ReferenceActions(const CodegenDocument& document) {
    const int n = document.Conditions();
    const std::vector<std::string> conditions = RowsOf(document.table.sgrConditions, n);
    const std::vector<std::string> actions =
        RowsOf(document.table.sgrActions, document.table.mmoActions2.Count());
    std::vector<std::string> result(std::size_t{1} << n);
    // Kept apart from result, where an empty string is also the valid outcome of a rule without
    // marks.
    std::vector<bool> decided(result.size());
    for (int rule = 0; rule < document.Rules(); ++rule) {
        std::string marks;
        for (std::size_t row = 0; row < actions.size(); ++row) {
            const char cell = actions[row][static_cast<std::size_t>(rule)];
            if (cell == 'X' || cell == 'x') {
                marks += " " + std::to_string(row);
            }
        }
        for (const std::uint32_t input : InputsOf(conditions, rule)) {
            // Rules may overlap as long as their marks agree. If "Y-" marks action 0 and "-Y"
            // marks nothing, both match input 0, with " 0" and "", and the empty list reports the
            // conflict; a proper result has at least one entry.
            if (decided[input] && result[input] != marks) {
                return {};
            }
            result[input] = marks;
            decided[input] = true;
        }
    }
    return result;
}

std::uint32_t Decide(const DecisionTree& tree, int root, std::uint32_t input, int conditions) {
    int node = root;
    while (!tree.IsLeaf(node)) {
        const DecisionTree::Node& test = tree.At(node);
        const bool holds = ((input >> (conditions - 1 - test.condition)) & 1u) == 0;
        node = holds ? test.yes : test.no;
    }
    // In a leaf, yes holds the outcome instead of a node index.
    return static_cast<std::uint32_t>(tree.At(node).yes);
}

void ReduceFully(TfrmDecisionTable& table) {
    int before = 0;
    // One pass can leave columns that can be merged only now, so it repeats until a pass removes
    // none.
    do {
        before = table.sgrConditions.ColCount();
        table.ReduceRules();
    } while (table.sgrConditions.ColCount() < before);
}

std::string RandomTables::RandomMarks(int actions) {
    std::string marks;
    for (int i = 0; i < actions; ++i) {
        marks += Below(3) == 0 ? 'X' : '-';
    }
    return marks;
}

// Draws the mark patterns first and reuses them, so that rules share their marks and can be
// merged; a smaller palette tends to allow more merging.
void RandomTables::Full(CodegenDocument& document, int conditions, int actions, int palette) {
    std::vector<std::string> patterns;
    for (int i = 0; i < palette; ++i) {
        patterns.push_back(RandomMarks(actions));
    }
    const std::size_t rules = std::size_t{1} << conditions;
    std::vector<std::string> conditionRows(static_cast<std::size_t>(conditions));
    std::vector<std::string> actionRows(static_cast<std::size_t>(actions), std::string(rules, '-'));
    for (int r = 0; r < conditions; ++r) {
        for (std::size_t rule = 0; rule < rules; ++rule) {
            // Two conditions give the rows YYNN and YNYN.
            conditionRows[static_cast<std::size_t>(r)] +=
                ((rule >> (conditions - 1 - r)) & 1u) == 0 ? 'Y' : 'N';
        }
    }
    for (std::size_t rule = 0; rule < rules; ++rule) {
        const std::string& marks = patterns[static_cast<std::size_t>(Below(palette))];
        for (int a = 0; a < actions; ++a) {
            actionRows[static_cast<std::size_t>(a)][rule] = marks[static_cast<std::size_t>(a)];
        }
    }
    document.Set(conditionRows, actionRows);
}

void RandomTables::Reduced(CodegenDocument& document, int conditions, int actions, int wideRules) {
    // Only the layout of the rules matters here; the marks are all replaced below.
    Full(document, conditions, actions, 1);
    // Wide rules: a few cells each, the rest "-"; the first that matches gives the marks.
    struct Wide {
        // care has a bit for each condition the rule looks at, and value has that bit set for N.
        // With care 5 and value 4 the rule matches inputs 4 and 6.
        std::uint32_t care;
        std::uint32_t value;
        std::string marks;
    };
    std::vector<Wide> wide;
    for (int i = 0; i < wideRules; ++i) {
        Wide rule{0, 0, RandomMarks(actions)};
        // Below is asked again on each pass. The first pass runs in any case, so no wide rule is
        // left without a cell, and a condition may be drawn twice.
        for (int cell = 0; cell < 1 + Below(std::min(conditions, 5)); ++cell) {
            const std::uint32_t bit = std::uint32_t{1} << Below(conditions);
            rule.care |= bit;
            rule.value |= Below(2) == 0 ? bit : 0;
        }
        wide.push_back(rule);
    }
    const std::string none(static_cast<std::size_t>(actions), '-');
    StringGrid& marks = document.table.sgrActions;
    for (int rule = 0; rule < document.Rules(); ++rule) {
        const std::uint32_t input = static_cast<std::uint32_t>(rule);
        // Each input takes its marks from one wide rule or from none, so the table cannot
        // contradict itself however the wide rules overlap.
        const auto first = std::find_if(wide.begin(), wide.end(), [&](const Wide& w) {
            return ((input ^ w.value) & w.care) == 0;
        });
        const std::string& chosen = first == wide.end() ? none : first->marks;
        for (int a = 0; a < actions; ++a) {
            marks.SetCell(rule, a, std::string(1, chosen[static_cast<std::size_t>(a)]));
        }
    }
    ReduceFully(document.table);
}

// The parameter rules is the number tried, not kept: each is appended as a column, checked with
// the ones before it and taken off again if they conflict.
void RandomTables::Overlapping(CodegenDocument& document, int conditions, int actions, int rules) {
    std::vector<std::string> conditionRows(static_cast<std::size_t>(conditions));
    std::vector<std::string> actionRows(static_cast<std::size_t>(actions));
    CodegenDocument trial;
    for (int rule = 0; rule < rules; ++rule) {
        const std::string marks = RandomMarks(actions);
        for (int r = 0; r < conditions; ++r) {
            conditionRows[static_cast<std::size_t>(r)] += "YN--"[Below(4)];
        }
        for (int a = 0; a < actions; ++a) {
            actionRows[static_cast<std::size_t>(a)] += marks[static_cast<std::size_t>(a)];
        }
        // A rule that disagrees with an earlier one goes.
        trial.Set(conditionRows, actionRows);
        if (!ReferenceActions(trial).empty()) {
            continue;
        }
        for (std::string& row : conditionRows) {
            row.pop_back();
        }
        for (std::string& row : actionRows) {
            row.pop_back();
        }
    }
    // Reached when no condition or no rule was asked for, as a first rule has nothing to conflict
    // with.
    if (conditionRows.empty() || conditionRows.front().empty()) {
        Full(document, conditions, actions, 2);
        return;
    }
    document.Set(conditionRows, actionRows);
}

} // namespace verilune::testing_support
