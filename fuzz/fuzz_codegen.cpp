// The code generator over random tables: every table is either refused or evaluated as the
// plain reference evaluates it, and its decision trees (exact, greedy and in table order) give
// the table's outcome on every input. No compiler is involved.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "codegen/CodeGenerator.h"
#include "codegen/Evaluation.h"
#include "codegen/RuleSet.h"
#include "codegen/TreeBuilding.h"
#include "support/CodegenTables.h"
#include "units/Error.h"

using verilune::fuzz::Require;
namespace support = verilune::testing_support;

namespace {

// Turns the fuzzer's bytes into small choices. Once the input is used up each choice is 0, so even
// an empty input gives a complete table.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // The bound must be positive and the result lies in 0 to bound - 1: a byte of 200 with bound
    // 24 gives 8.
    int Next(int bound) { return at_ < size_ ? data_[at_++] % bound : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Builds the table rule by rule, adding one character to each row, so that all rows end up exactly
// as long as the number of rules (1 to 24).
void FillTable(Bytes& bytes, support::CodegenDocument& document, int conditions) {
    const int rules = 1 + bytes.Next(24);
    const int actions = 1 + bytes.Next(4);
    std::vector<std::string> conditionRows(static_cast<std::size_t>(conditions));
    std::vector<std::string> actionRows(static_cast<std::size_t>(actions));
    for (int rule = 0; rule < rules; ++rule) {
        for (std::string& row : conditionRows) {
            row += "YN-"[bytes.Next(3)];
        }
        for (std::string& row : actionRows) {
            // The index is 0 to 7, so the literal's closing NUL is never picked. Three of the
            // eight choices are dashes.
            row += "X-x- -X."[bytes.Next(8)];
        }
    }
    // Now and then a cell no code can hold.
    if (bytes.Next(16) == 0) {
        // Without conditions there is no front condition row, so the action rows are used; at
        // least one of those exists. The index stays below the row length.
        std::string& row =
            bytes.Next(2) == 0 && conditions > 0 ? conditionRows.front() : actionRows.front();
        row[static_cast<std::size_t>(bytes.Next(rules))] = '?';
    }
    document.Set(conditionRows, actionRows);
    // A used-up input reads 0 here as well and so takes this branch and the next.
    if (bytes.Next(8) == 0) {
        document.frmConditions.mmoCondVars.SetText("c0\r\nint\r\nc0\r\n2x\r\n");
    }
    if (bytes.Next(8) == 0) {
        document.frmActions.mmoActionStatements.SetText("a0();\r\n\r\n");
    }
}

// Walks each tree for each possible input and compares the costs the builder reports.
void CheckTrees(const std::vector<std::uint32_t>& outcomes, int conditions, Bytes& bytes) {
    const verilune::ChosenTree exact = verilune::BuildDecisionTree(outcomes, conditions);
    Require(exact.exact, "a small table gets the exact tree");
    // Both values range from 0 to conditions. Braces evaluate them left to right, so the same
    // bytes give the same options each time.
    const verilune::TreeOptions options{bytes.Next(conditions + 1), bytes.Next(conditions + 1)};
    const verilune::ChosenTree other = verilune::BuildDecisionTree(outcomes, conditions, options);
    for (const verilune::ChosenTree* chosen : {&exact, &other}) {
        for (std::uint32_t input = 0; input < outcomes.size(); ++input) {
            Require(support::Decide(chosen->tree, chosen->root, input, conditions) ==
                        outcomes[input],
                    "the tree gives the table's outcome");
        }
        Require(chosen->expectedTests <= chosen->inOrderExpectedTests,
                "no worse than testing in table order");
        // Expected tests are floating-point sums, so equally good trees may differ by rounding;
        // the tolerance absorbs that.
        Require(chosen->expectedTests >= exact.expectedTests - 1e-9, "no tree beats the exact one");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    // At most 8 conditions, which keeps the walk over all inputs short.
    const int conditions = bytes.Next(9);
    support::CodegenDocument document;
    FillTable(bytes, document, conditions);
    // The index is 0 to 3, so Languages() must hold at least four entries.
    const verilune::Language& language =
        verilune::Languages()[static_cast<std::size_t>(bytes.Next(4))];
    verilune::RuleSet rules;
    try {
        rules = verilune::ReadRuleSet(document.table, language);
    } catch (const verilune::Error&) {
        return 0; // refused with a message: a sound answer for any table
    }
    const verilune::Evaluation evaluation = verilune::Evaluate(rules);
    // Worked out from the document and not from the rules read above, so a misreading in
    // ReadRuleSet shows up too. An empty result means ambiguous.
    const std::vector<std::string> reference = support::ReferenceActions(document);
    if (evaluation.ambiguity) {
        Require(reference.empty(), "ambiguous exactly when the reference finds it so");
        const auto& pair = *evaluation.ambiguity;
        Require(pair.first < pair.second &&
                    verilune::Disagree(rules.rules[pair.first], rules.rules[pair.second]),
                "the named rules disagree");
        // The reported pair must be the first one met when rules are compared in order. For the
        // pair 1 and 4, this loop covers all pairs among rules 0 to 3, and the next one compares
        // rule 0 with rule 4.
        for (int later = 0; later < pair.second; ++later) {
            for (int earlier = 0; earlier < later; ++earlier) {
                Require(!verilune::Disagree(rules.rules[earlier], rules.rules[later]),
                        "no earlier rule disagrees with one before it");
            }
        }
        for (int earlier = 0; earlier < pair.first; ++earlier) {
            Require(!verilune::Disagree(rules.rules[earlier], rules.rules[pair.second]),
                    "the earliest partner is named");
        }
        bool refused = false;
        try {
            verilune::GeneratedCode(document.table, language, "t.dtf");
        } catch (const verilune::Error&) {
            refused = true;
        }
        Require(refused, "an ambiguous table is refused");
        return 0;
    }
    Require(!reference.empty(), "unambiguous exactly when the reference finds it so");
    for (std::size_t input = 0; input < reference.size(); ++input) {
        std::string actions;
        // An input's outcome is an index into the distinct action lists. Actions 0 and 2 become "
        // 0 2", and no action becomes the empty text.
        for (const int action : rules.outcomes[evaluation.outcomes[input]]) {
            actions += " " + std::to_string(action);
        }
        Require(actions == reference[input], "the evaluation agrees with the reference");
    }
    // The outcomes have just been matched with the reference, so a failure in here points at the
    // tree building.
    CheckTrees(evaluation.outcomes, conditions, bytes);
    Require(!verilune::GeneratedCode(document.table, language, "t.dtf").empty(),
            "an unambiguous table generates");
    return 0;
}
