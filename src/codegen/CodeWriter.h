#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DecisionTree.h"
#include "FunctionSplit.h"
#include "Language.h"
#include "RuleSet.h"
#include "units/CountedWork.h"

namespace verilune {

// Writes the source file for a decision tree in one language, piece by piece to a sink, so that a
// large tree goes to disk without being held as one text. The table's texts are Windows-1252
// bytes; the sink receives UTF-8, which every compiler and interpreter of the languages reads by
// default. The tree's tests, leaves and calls, or the table form's inputs and outcomes, are the
// steps reported to the progress; a stop asked for raises WorkStopped before the last piece.
class CodeWriter {
public:
    using Sink = std::function<void(std::string_view)>;

    // The name of the generated function, in every language.
    static constexpr const char* FunctionName = "decide";

    CodeWriter(const Language& language, const RuleSet& rules, Sink sink, WorkProgress& progress);

    // tableName is the table file's name as the header comment shows it, empty for a table never
    // saved; className is the class Java's function lives in (see Language::classOpen).
    void WriteFile(const DecisionTree& tree, int root, const std::string& tableName,
                   const std::string& className, bool isPublicClass);
    // The lookup-table form of the same function: the outcome of every input (see Evaluation)
    // looked up, then one switch over the outcomes.
    void WriteTableFile(const std::vector<std::uint32_t>& outcomes, const std::string& tableName,
                        const std::string& className, bool isPublicClass);

private:
    // What both forms write before the function and after it.
    void OpenFile(const std::string& tableName, const std::string& className, bool isPublicClass);
    void CloseFile();
    // The form with every local name ({table}, {input}, ...) of the table form put in.
    std::string WithLocalNames(std::string form) const;
    void OutcomeTable(const std::vector<std::uint32_t>& outcomes, int width, std::size_t entries,
                      int level);
    void OutcomeSwitch(const std::vector<std::uint32_t>& outcomes, int level);
    // A line of the table's Windows-1252 text.
    void Line(int level, std::string_view text);
    // A line already in UTF-8.
    void Utf8Line(int level, std::string_view utf8);
    void Flush();
    // What Node and Branch write from the root, each helper's body once: a step per test, leaf
    // and call.
    std::uint64_t TreeSteps(const DecisionTree& tree, int root) const;
    std::string CommentText(const std::string& text) const;
    void Comment(int level, const std::string& text);
    void Header(const std::string& tableName);
    void Node(const DecisionTree& tree, int node, int level);
    // A branch of a test: the subtree, or the call of its helper.
    void Branch(const DecisionTree& tree, int node, int level);
    bool IsHelper(int node) const { return split_ && split_->IsHelper(node); }
    void UnusedParameters(const DecisionTree& tree, int root, int level);
    void Helpers(const DecisionTree& tree, int level);
    std::string HelperName(std::size_t helper) const;
    void Leaf(std::uint32_t outcome, int level);
    std::string Parameters() const;

    const Language& language_;
    const RuleSet& rules_;
    Sink sink_;
    WorkProgress& progress_;
    std::optional<CountedWork> work_; // while a file is written
    std::string pending_;             // written lines not yet handed to the sink
    // The lines a tree repeats up to millions of times, made once, in UTF-8: the tests of each
    // condition, the statement of each action, the branch the table does not cover.
    std::vector<std::string> ifLines_;
    std::vector<std::string> elseIfLines_;
    std::vector<std::string> statementLines_;
    std::string elseLine_;
    std::string blockCloseLine_;
    std::string uncoveredLine_;
    std::string emptyBlockLine_;
    std::vector<std::string> indents_; // by level
    // Where the language caps a function's size: the subtrees that go into helpers, and the
    // helpers by number, each subtree once, in the order of their first call.
    std::optional<FunctionSplit> split_;
    std::vector<int> helpers_;
    std::unordered_map<int, std::size_t> helperOfNode_;
    // The table form's local names ({table}, {input}, ...) and what they are in this file.
    std::vector<std::pair<std::string, std::string>> localNames_;
};

// The text with every from replaced by to.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// The text with {name} replaced by value, every occurrence.
std::string Substitute(std::string text, std::string_view name, std::string_view value);

} // namespace verilune
