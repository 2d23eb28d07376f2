#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Evaluation.h"
#include "Language.h"
#include "TreeBuilding.h"
#include "TreeDrawing.h"
#include "units/WorkProgress.h"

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

// The two forms of the function: the decision tree, or a look-up of the input's outcome in a
// table of every input and one switch over the outcomes. Automatic takes the table form for a
// tree of more than TableFormPastNodes written tests and leaves: past that, compilers take
// minutes over the tree (gcc -O1 far longer for a tree of 20 conditions), and the table form's
// 2^n entries stay a few megabytes.
enum class CodeForm { Automatic, Tree, Table };
constexpr std::uint64_t TableFormPastNodes = 20000;
// The tests and leaves the tree form writes from this node, its shared subtrees counted each
// time they are written, at most limit + 1.
std::uint64_t WrittenNodes(const DecisionTree& tree, int root, std::uint64_t limit);

// The source text. tableFileName is shown in the header comment (its name without the folder);
// outPath names Java's class after the file it goes to.
std::string GeneratedCode(const TfrmDecisionTable& table, const Language& language,
                          const std::string& tableFileName, const std::string& outPath = {},
                          const TreeOptions& options = {}, CodeForm form = CodeForm::Automatic);

// Writes the source file whole or not at all; nothing is written when the table is refused.
void GenerateCode(const TfrmDecisionTable& table, const Language& language,
                  const std::string& tableFileName, const std::string& outPath,
                  const TreeOptions& options = {}, CodeForm form = CodeForm::Automatic);

// The same in two steps, for a caller that reports a refused table apart from a failed write:
// the constructor checks the table and builds its tree (every refusal comes from there), and
// WriteFile writes it whole or not at all to outPath, Java's class named after namedAfter; with
// a progress, the written tests and leaves reported, and nothing written when a stop is asked
// for (WorkStopped). The constructor with a progress gives up its tree's build when a stop is
// asked for (WorkStopped).
class CodeGeneration {
public:
    CodeGeneration(const TfrmDecisionTable& table, const Language& language,
                   const TreeOptions& options = {}, CodeForm form = CodeForm::Automatic);
    CodeGeneration(const TfrmDecisionTable& table, const Language& language,
                   const TreeOptions& options, CodeForm form, const WorkProgress& progress);
    ~CodeGeneration();
    CodeGeneration(const CodeGeneration&) = delete;
    CodeGeneration& operator=(const CodeGeneration&) = delete;

    void WriteFile(const std::string& tableFileName, const std::string& outPath,
                   const std::string& namedAfter) const;
    void WriteFile(const std::string& tableFileName, const std::string& outPath,
                   const std::string& namedAfter, WorkProgress& progress) const;

    // The tree the file holds, laid out to be drawn (Edit, Show decision tree): the picture
    // and the code come from the one tree.
    TreeDrawing Drawing(std::size_t maxNodes = TreeDrawing::MaxNodes) const;
    const RuleSet& Rules() const;
    bool IsTableForm() const;

    struct Prepared; // the rules read from the table and their tree

private:
    const Language& language_;
    std::unique_ptr<const Prepared> prepared_;
};

} // namespace verilune
