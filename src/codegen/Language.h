#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verilune {

// Everything the code writer needs to know about one target language, as plain data: each
// language is described in a file of its own under codegen/languages, which the build compiles
// in; adding a language is adding one more of those files.
//
// The forms hold placeholders: {name} the function's name, {params} the parameter list, {var} a
// variable, {class} the class that holds the function where the language needs one.
struct Language {
    std::string name;      // as the user reads it: "C", "Java"
    std::string extension; // without the dot
    std::string lineComment;
    // Replacements inside comments, for languages that read escapes even there (Java turns
    // \u000a into a line break anywhere in a file).
    std::vector<std::pair<std::string, std::string>> commentEscapes;
    std::string indent; // one level
    std::string booleanType;
    std::string trueLiteral;
    std::string falseLiteral;
    // Characters an identifier may hold besides ASCII letters, digits and "_".
    std::string identifierExtras;
    std::vector<std::string> reservedWords;
    // Names starting with one of these belong to the compiler and its library (C's "__" and "_"
    // with a capital letter).
    std::vector<std::string> reservedPrefixes;
    // Names the usual compilers define as macros in their default modes ("linux", "unix").
    std::vector<std::string> predefinedNames;
    // How a backslash at the end of a line joins the next line to it: "always" (C), "code" where
    // a comment ends the line first (Python), empty where it never does. trigraphs: "??/" is a
    // backslash too.
    std::string lineSplice;
    bool trigraphs = false;

    std::vector<std::string> fileHeader; // lines before the function
    std::string functionOpen;            // e.g. "void {name}({params}) {"
    std::string parameter;               // e.g. "bool {var}"
    std::string parameterSeparator;
    std::string noParameters; // the parameter list of a function without one
    int functionIndent = 0;   // levels the function itself is indented (inside a class)
    std::string ifOpen;       // e.g. "if ({var}) {"
    std::string elseIfOpen;   // e.g. "} else if ({var}) {"
    std::string elseOpen;     // e.g. "} else {"
    std::string blockClose;   // e.g. "}"; empty where indentation closes a block
    std::string emptyBlock;   // the statement of a branch that does nothing, if one is needed
    std::string functionClose;
    // The statement that uses a parameter the tree never tests, where a compiler would warn.
    std::string unusedParameter; // e.g. "(void){var};"
    // A language that caps the size of a function: subtrees past this estimate of its compiled
    // bytes go into helper functions of their own (helperOpen), called with every parameter.
    std::size_t functionBudget = 0;
    std::string helperOpen;    // e.g. "private static void {name}({params}) {"
    std::string callStatement; // e.g. "{name}({args});"
    // The class that holds the function, empty where none is needed. It is named after the
    // output file and made public when the file's name is a valid class name (as Java asks of a
    // public class), else it takes fallbackClass and stays private to its package.
    std::string classOpen; // e.g. "{public}final class {class} {"
    std::string publicWord;
    std::string fallbackClass;
    std::string classClose;

    // The lookup-table form, for trees too large to compile: the outcome of every input, as
    // hexadecimal digits in string literals of at most tablePart characters, and one switch over
    // the outcomes. Besides {var}, the forms hold local names the writer keeps apart from the
    // variables: {table} the literals, {input} the input's number, {outcome}, {at} and {digit};
    // {entries} is the number of outcomes a literal holds, {width} the digits of one, {n} a case.
    std::string tableOpen; // before the function, e.g. "static const char *const {table}[] = {"
    std::string tableItem; // e.g. "\"{text}\","
    std::string tableClose;
    std::size_t tablePart = 4000; // C's compilers need only take 4095 characters in one literal
    // The table stands inside the function (C's static array, so that two generated files
    // included in one translation unit do not clash) instead of before it.
    bool tableInFunction = false;
    std::string inputStart;          // e.g. "unsigned long {input} = 0;"
    std::string inputBit;            // e.g. "{input} = {input} * 2 + ({var} ? 0 : 1);"
    std::vector<std::string> lookup; // lines that set {outcome} from {input}
    std::string switchOpen;          // empty where the cases are a chain of tests
    std::string caseOpen;            // e.g. "case {n}: {"
    std::string caseNextOpen;        // the cases after the first, where they differ ("elif")
    std::string caseBreak;           // after the statements, e.g. "break;"
    std::string caseClose;
    std::string switchClose;

    bool HasTableForm() const { return !lookup.empty(); }

    enum class Reservation { None, Word, Prefix, Predefined };
    Reservation ReservationOf(const std::string& word) const;
    bool IsReserved(const std::string& word) const {
        return ReservationOf(word) != Reservation::None;
    }
    bool IsIdentifier(const std::string& word) const; // well formed and not reserved
    // True when a statement written as this line would take the next line into it.
    bool JoinsNextLine(const std::string& statement) const;
};

// A language from its description: lines of a field's name and its value (codegen/languages).
// A line no language has is a std::invalid_argument.
Language ReadLanguage(std::string_view description);

// The languages of the descriptions, in their order.
std::vector<Language> ReadLanguages(const std::vector<std::string_view>& descriptions);
// The languages compiled in (codegen/languages, in the order of VERILUNE_LANGUAGES): what the
// Export menu offers, generate takes and the help texts list. Everything that lists languages
// takes them from here, so a new description file needs no code.
const std::vector<Language>& Languages();
// The language of that name ("C", "Java", ...) among the given ones, or nullptr.
const Language* FindLanguage(const std::string& name,
                             const std::vector<Language>& languages = Languages());

} // namespace verilune
