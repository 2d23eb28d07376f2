#pragma once

#include <string>

#include "Evaluation.h"
#include "Language.h"
#include "TreeBuilding.h"

namespace verilune {

class TfrmDecisionTable;

// Code generation: the table page's document (the table copies of the descriptions, both
// matrices, the condition variables and action statements of the two pages) becomes one function
// in the language, a decision tree of if/else over the condition variables that runs the
// statements of the rule matching its arguments.
//
// A table the language cannot express is refused with an Error naming the place (see
// ReadRuleSet), and so is an ambiguous table, whose rules match a common input with different
// actions: the message names the pair Check Consistency reports where that pair is one, else the
// first such pair.

// What the table does on every input, from its rules; an ambiguous table is refused with the
// message above. The code exports' check, which the DMN export shares.
Evaluation EvaluateUnambiguous(const TfrmDecisionTable& table, const RuleSet& rules);

// The source text. tableFileName is shown in the header comment (its name without the folder);
// outPath names Java's class after the file it goes to.
std::string GeneratedCode(const TfrmDecisionTable& table, const Language& language,
                          const std::string& tableFileName, const std::string& outPath = {},
                          const TreeOptions& options = {});

// Writes the source file whole or not at all; nothing is written when the table is refused.
void GenerateCode(const TfrmDecisionTable& table, const Language& language,
                  const std::string& tableFileName, const std::string& outPath,
                  const TreeOptions& options = {});

} // namespace verilune
