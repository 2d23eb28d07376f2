#pragma once

#include <string>
#include <unordered_set>

namespace verilune {

struct Language;

// FEEL, the expression language of DMN, as the code generator's checks see a language: its
// names are those of the other targets (ASCII letters, digits and "_", not a digit first) and
// its keywords are reserved. A condition's variable becomes its input expression, which an
// engine evaluates as a FEEL name.
const Language& FeelLanguage();

// The names of a decision table's outputs, made from the action descriptions: the runs of ASCII
// letters and digits joined by "_", "action_" before one that would begin with a digit or be a
// keyword, "action_N" (N the action line from 1) for a description without a letter or digit,
// and "_2", "_3", ... after a name already taken.
class OutputNames {
public:
    std::string Make(const std::string& description, int action);

private:
    std::unordered_set<std::string> taken_;
};

// The model's namespace, a URI made from its name.
std::string ModelNamespace(const std::string& name);

} // namespace verilune
