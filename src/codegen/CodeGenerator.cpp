#include "CodeGenerator.h"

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
    if (!reported.consistent && Disagree(rules.rules[static_cast<std::size_t>(reported.first)],
                                         rules.rules[static_cast<std::size_t>(reported.second)])) {
        pair = {reported.first, reported.second};
    }
    throw Error("Rules " + std::to_string(pair.first) + " and " + std::to_string(pair.second) +
                " match a common input with different actions; code generated from them would "
                "depend on their order.");
}

} // namespace

struct CodeGeneration::Prepared {
    RuleSet rules;
    ChosenTree tree;
};

namespace {

using Generation = CodeGeneration::Prepared;

Generation Prepare(const TfrmDecisionTable& table, const Language& language,
                   const TreeOptions& options) {
    Generation generation{ReadRuleSet(table, language), {}};
    const Evaluation evaluation = EvaluateUnambiguous(table, generation.rules);
    generation.tree =
        BuildDecisionTree(evaluation.outcomes, generation.rules.ConditionCount(), options);
    return generation;
}

void Write(const Generation& generation, const Language& language, const std::string& tableFileName,
           const std::string& namedAfter, const CodeWriter::Sink& sink) {
    const std::string stem = Stem(namedAfter);
    const bool namedAfterFile = language.IsIdentifier(stem);
    CodeWriter writer(language, generation.rules, sink);
    writer.WriteFile(generation.tree.tree, generation.tree.root, BaseName(tableFileName),
                     namedAfterFile ? stem : language.fallbackClass, namedAfterFile);
}

} // namespace

Evaluation EvaluateUnambiguous(const TfrmDecisionTable& table, const RuleSet& rules) {
    Evaluation evaluation = Evaluate(rules);
    if (evaluation.ambiguity) {
        RefuseAmbiguity(table, rules, *evaluation.ambiguity);
    }
    return evaluation;
}

std::string GeneratedCode(const TfrmDecisionTable& table, const Language& language,
                          const std::string& tableFileName, const std::string& outPath,
                          const TreeOptions& options) {
    const Generation generation = Prepare(table, language, options);
    std::string text;
    Write(generation, language, tableFileName, outPath,
          [&text](std::string_view piece) { text += piece; });
    return text;
}

void GenerateCode(const TfrmDecisionTable& table, const Language& language,
                  const std::string& tableFileName, const std::string& outPath,
                  const TreeOptions& options) {
    CodeGeneration(table, language, options).WriteFile(tableFileName, outPath, outPath);
}

CodeGeneration::CodeGeneration(const TfrmDecisionTable& table, const Language& language,
                               const TreeOptions& options)
    : language_(language),
      prepared_(std::make_unique<const Prepared>(Prepare(table, language, options))) {}

CodeGeneration::~CodeGeneration() = default;

TreeDrawing CodeGeneration::Drawing(std::size_t maxNodes) const {
    std::vector<bool> empty;
    for (const std::vector<int>& actions : prepared_->rules.outcomes) {
        empty.push_back(actions.empty());
    }
    return DrawTree(prepared_->tree.tree, prepared_->tree.root, empty, maxNodes);
}

const RuleSet& CodeGeneration::Rules() const {
    return prepared_->rules;
}

void CodeGeneration::WriteFile(const std::string& tableFileName, const std::string& outPath,
                               const std::string& namedAfter) const {
    AtomicFile file(outPath);
    Write(*prepared_, language_, tableFileName, namedAfter,
          [&file](std::string_view piece) { file.Write(piece); });
    file.Commit();
}

} // namespace verilune
