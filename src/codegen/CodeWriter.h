#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "DecisionTree.h"
#include "Language.h"
#include "RuleSet.h"

namespace verilune {

// Writes the source file for a decision tree in one language, piece by piece to a sink, so that a
// large tree goes to disk without being held as one text. The table's texts are Windows-1252
// bytes; the sink receives UTF-8, which every compiler and interpreter of the languages reads by
// default.
class CodeWriter {
public:
    using Sink = std::function<void(std::string_view)>;

    // The name of the generated function, in every language.
    static constexpr const char* FunctionName = "decide";

    CodeWriter(const Language& language, const RuleSet& rules, Sink sink);

    // tableName is the table file's name as the header comment shows it, empty for a table never
    // saved; className is the class Java's function lives in (see Language::classOpen).
    void WriteFile(const DecisionTree& tree, int root, const std::string& tableName,
                   const std::string& className, bool isPublicClass);

private:
    void Line(int level, std::string_view text);
    void Comment(int level, const std::string& text);
    void Header(const std::string& tableName);
    void Node(const DecisionTree& tree, int node, int level);
    void Leaf(std::uint32_t outcome, int level);
    std::string Parameters() const;

    const Language& language_;
    const RuleSet& rules_;
    Sink sink_;
    std::string utf8_;
};

// The text with every from replaced by to.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// The text with {name} replaced by value, every occurrence.
std::string Substitute(std::string text, std::string_view name, std::string_view value);

} // namespace verilune
