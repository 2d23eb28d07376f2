/*
 * Turns a decision table into source code in two stages. Prepare reads the rules, refuses
 * ambiguous ones, builds the decision tree and settles on the tree or the table form; Write then
 * sends the code piece by piece to a sink. GeneratedCode collects the pieces in a string, while
 * CodeGeneration::WriteFile passes them to an AtomicFile. A CodeGeneration keeps the prepared
 * result, so its drawing and its writes come from one preparation.
 */
#include "CodeGenerator.h"

#include <algorithm>

#include "CodeWriter.h"
#include "Evaluation.h"
#include "RuleSet.h"
#include "table/FormDecisionTable.h"
#include "units/AtomicFile.h"
#include "units/Error.h"
#include "units/UnitFileFunctions.h"

namespace verilune {

namespace {

[[noreturn]] void RefuseAmbiguity(const TfrmDecisionTable& table, const RuleSet& rules,
                                  Evaluation::Ambiguity pair) {
    // The pair Check Consistency names, when its two rules really run different statements (it
    // also reports rules whose cells differ only as "x" against "X").
    const Contradiction reported = table.FindContradiction();
    // consistent is tested first: first and second are used as rule indexes only when a
    // contradiction was reported. Otherwise the pair found by the evaluation is named.
    if (!reported.consistent && Disagree(rules.rules[static_cast<std::size_t>(reported.first)],
                                         rules.rules[static_cast<std::size_t>(reported.second)])) {
        pair = {reported.first, reported.second};
    }
    throw Error("Rules " + std::to_string(pair.first) + " and " + std::to_string(pair.second) +
                " match a common input with different actions; code generated from them would "
                "depend on their order.");
}

} // namespace

// The outcomes also mark the form: non-empty means the table form, and both Write and IsTableForm
// go by that alone.
struct CodeGeneration::Prepared {
    RuleSet rules;
    ChosenTree tree;
    std::vector<std::uint32_t> outcomes; // by input, for the table form; empty for the tree form
};

namespace {

using Generation = CodeGeneration::Prepared;

Generation Prepare(const TfrmDecisionTable& table, const Language& language,
                   const TreeOptions& options, CodeForm form, const WorkProgress& progress) {
    // An explicit wish for the table form fails before any work is done; Automatic just stays with
    // the tree when the language has no table form.
    if (form == CodeForm::Table && !language.HasTableForm()) {
        throw Error("The code for " + language.name + " has no table form.");
    }
    Generation generation{ReadRuleSet(table, language), {}, {}};
    Evaluation evaluation = EvaluateUnambiguous(table, generation.rules);
    generation.tree = BuildDecisionTree(evaluation.outcomes, generation.rules.ConditionCount(),
                                        options, progress);
    // TableFormPastNodes is also passed as the limit: the count stops at one above it, which is
    // enough for this comparison. The tree is built for either form, since Drawing needs it.
    const bool tableForm =
        form == CodeForm::Table || (form == CodeForm::Automatic && language.HasTableForm() &&
                                    WrittenNodes(generation.tree.tree, generation.tree.root,
                                                 TableFormPastNodes) > TableFormPastNodes);
    if (tableForm) {
        // Moved only now, because BuildDecisionTree reads the outcomes above.
        generation.outcomes = std::move(evaluation.outcomes);
    }
    return generation;
}

void Write(const Generation& generation, const Language& language, const std::string& tableFileName,
           const std::string& namedAfter, const CodeWriter::Sink& sink, WorkProgress& progress) {
    const std::string stem = Stem(namedAfter);
    // A stem such as "2rates" is no identifier in C or Java, so the class takes the language's
    // fallback name.
    const bool namedAfterFile = language.IsIdentifier(stem);
    CodeWriter writer(language, generation.rules, sink, progress);
    const std::string className = namedAfterFile ? stem : language.fallbackClass;
    if (!generation.outcomes.empty()) {
        writer.WriteTableFile(generation.outcomes, BaseName(tableFileName), className,
                              namedAfterFile);
        return;
    }
    writer.WriteFile(generation.tree.tree, generation.tree.root, BaseName(tableFileName), className,
                     namedAfterFile);
}

} // namespace

// Counts the nodes as written out, so a shared node counts once for each path to it. With leaves 0
// and 1, node 2 over both counts 3, and node 3 with node 2 on both sides counts 1 + 3 + 3 = 7,
// though only four nodes are stored. With limit 5 the result is 6, meaning more than 5.
std::uint64_t WrittenNodes(const DecisionTree& tree, int root, std::uint64_t limit) {
    // Counted from the leaves up over the shared nodes, each node once: children always come
    // before their parents in the tree's numbering.
    std::vector<std::uint64_t> written(static_cast<std::size_t>(root) + 1);
    for (int node = 0; node <= root; ++node) {
        const DecisionTree::Node& at = tree.At(node);
        // Capping each node keeps shared nodes from doubling the count until it overflows. The sum
        // before the cap reaches at most 2 * limit + 3, so limit must leave room for that in 64
        // bits.
        written[static_cast<std::size_t>(node)] =
            tree.IsLeaf(node) ? 1
                              : std::min(limit + 1, 1 + written[static_cast<std::size_t>(at.yes)] +
                                                        written[static_cast<std::size_t>(at.no)]);
    }
    return written[static_cast<std::size_t>(root)];
}

Evaluation EvaluateUnambiguous(const TfrmDecisionTable& table, const RuleSet& rules) {
    Evaluation evaluation = Evaluate(rules);
    if (evaluation.ambiguity) {
        RefuseAmbiguity(table, rules, *evaluation.ambiguity);
    }
    return evaluation;
}

// outPath only names the code here; nothing is written to it.
std::string GeneratedCode(const TfrmDecisionTable& table, const Language& language,
                          const std::string& tableFileName, const std::string& outPath,
                          const TreeOptions& options, CodeForm form) {
    UnwatchedWork unwatched;
    const Generation generation = Prepare(table, language, options, form, unwatched);
    std::string text;
    Write(
        generation, language, tableFileName, outPath,
        [&text](std::string_view piece) { text += piece; }, unwatched);
    return text;
}

void GenerateCode(const TfrmDecisionTable& table, const Language& language,
                  const std::string& tableFileName, const std::string& outPath,
                  const TreeOptions& options, CodeForm form) {
    CodeGeneration(table, language, options, form).WriteFile(tableFileName, outPath, outPath);
}

// The temporary UnwatchedWork lives until the delegated constructor has finished.
CodeGeneration::CodeGeneration(const TfrmDecisionTable& table, const Language& language,
                               const TreeOptions& options, CodeForm form)
    : CodeGeneration(table, language, options, form, UnwatchedWork()) {}

CodeGeneration::CodeGeneration(const TfrmDecisionTable& table, const Language& language,
                               const TreeOptions& options, CodeForm form,
                               const WorkProgress& progress)
    : language_(language), prepared_(std::make_unique<const Prepared>(
                               Prepare(table, language, options, form, progress))) {}

// Defined here because unique_ptr can delete a Prepared only where the struct is complete.
CodeGeneration::~CodeGeneration() = default;

TreeDrawing CodeGeneration::Drawing(std::size_t maxNodes) const {
    // One flag for each outcome, in the order of rules.outcomes: true where it has no actions.
    std::vector<bool> empty;
    for (const std::vector<int>& actions : prepared_->rules.outcomes) {
        empty.push_back(actions.empty());
    }
    return DrawTree(prepared_->tree.tree, prepared_->tree.root, empty, maxNodes);
}

const RuleSet& CodeGeneration::Rules() const {
    return prepared_->rules;
}

bool CodeGeneration::IsTableForm() const {
    return !prepared_->outcomes.empty();
}

void CodeGeneration::WriteFile(const std::string& tableFileName, const std::string& outPath,
                               const std::string& namedAfter) const {
    UnwatchedWork unwatched;
    WriteFile(tableFileName, outPath, namedAfter, unwatched);
}

void CodeGeneration::WriteFile(const std::string& tableFileName, const std::string& outPath,
                               const std::string& namedAfter, WorkProgress& progress) const {
    AtomicFile file(outPath);
    // A stop asked for while it is written (WorkStopped) leaves the old file as it was.
    Write(
        *prepared_, language_, tableFileName, namedAfter,
        [&file](std::string_view piece) { file.Write(piece); }, progress);
    // Comes last, so an exception from Write skips it and a half-written file is not committed.
    file.Commit();
}

} // namespace verilune
