#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "table/exchange/ImportedTable.h"
#include "units/ReadFile.h"

namespace verilune {

// The import of a DMN 1.1 to 1.4 model's decision table whose inputs are boolean, whose input
// entries are true, false, "-" or empty (which means "-"), whose outputs are boolean and whose
// output entries are true, false or empty (false). An input becomes a condition (its label the
// description, else its expression; its expression the variable), an output an action (its
// label, else its name; no statement), a rule a rule (true Y, false N, "-" "-"; an output true
// X, else "-").
//
// Checked whole before anything of the document changes; refused with an Error naming the first
// input, output or entry Verilune cannot hold (a type other than boolean, a range or any other
// FEEL expression, more than 20 inputs, a hit policy other than UNIQUE, ANY and FIRST), and so
// are malformed XML, a root element that is not a DMN definitions element, a document type
// declaration and a file without a decision table. Inputs, outputs and rules are counted from 1
// in the messages, as DMN editors number them.
//
// UNIQUE and ANY tables come in rule for rule (the checks then tell whether the rules keep the
// promise). Under FIRST the order of the rules decides where they overlap, which the rules of a
// Verilune table never do: each input takes the first rule it matches, and Minimize's cover
// makes those answers into the fewest exclusive rules it finds; the note says so.
struct DmnImport {
    ImportedTable table;
    std::string note; // for the user when the rules were changed on the way in; else empty
};

// The names of the decision tables (their decision's name) offered when a file holds several;
// choose returns the index of the one to import, or nothing to stop.
using ChooseDecisionTable =
    std::function<std::optional<std::size_t>(const std::vector<std::string>& names)>;

// Nothing when the user stopped at the choice.
std::optional<DmnImport> ReadDmnFile(const std::string& fileName, const ChooseDecisionTable& choose,
                                     const FileReadCalls& calls = FileReadCalls::System());

} // namespace verilune
