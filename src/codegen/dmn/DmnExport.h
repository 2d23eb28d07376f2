#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "units/WorkProgress.h"

namespace verilune {

class TfrmDecisionTable;

// The table as a DMN 1.3 model: one definitions element holding one decision, named after the
// table file (or "DecisionTable" while untitled), whose decision table has an input per
// condition (its description the label, its variable the input expression, boolean), an output
// per action (its description the label, a name made from it, boolean) and a rule per rule in
// table order: Y is true, N false, "-" stays "-"; a mark X or x is true, "-" or blank false; an
// annotation gives each rule's number. The statements are no part of DMN and stay out; the
// decision's description says so.
//
// The hit policy is UNIQUE when no two rules match a common input and ANY when those that do
// take the same actions. Refused with an Error, as for code generation and with its messages: a
// condition without a valid variable (a FEEL name), an ambiguous table (naming the pair), cells
// other than Y, N, "-" and X, x, "-", blank, matrices that do not match the descriptions; and a
// table without actions, since a decision table has at least one output, or a text holding a
// control character, which XML cannot carry.
//
// The ids follow from the positions alone, so that exporting the same table again gives the
// same file.

using DmnSink = std::function<void(std::string_view)>;

// The model written to the sink a piece at a time, after every check has passed.
void WriteDmn(const TfrmDecisionTable& table, const std::string& tableFileName,
              const DmnSink& sink);

// Runs every check of the export, writing nothing: the refusal, if any.
void CheckDmnExport(const TfrmDecisionTable& table, const std::string& tableFileName);

// Writes the file whole or not at all; nothing is written when the table is refused. With a
// progress, each rule reported, and nothing written when a stop is asked for (WorkStopped).
void ExportDmn(const TfrmDecisionTable& table, const std::string& tableFileName,
               const std::string& outPath);
void ExportDmn(const TfrmDecisionTable& table, const std::string& tableFileName,
               const std::string& outPath, WorkProgress& progress);

// The namespaces of the DMN versions the import reads, 1.1 to 1.4; the export writes 1.3's.
constexpr const char* DmnNamespace13 = "https://www.omg.org/spec/DMN/20191111/MODEL/";

} // namespace verilune
