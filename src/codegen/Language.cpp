#include "Language.h"

#include <algorithm>
#include <cctype>

namespace verilune {

namespace {

std::vector<std::string> CReservedWords() {
    // C17 with the words C23 adds, and the names stdbool.h defines.
    return {"auto",       "break",      "case",           "char",
            "const",      "continue",   "default",        "do",
            "double",     "else",       "enum",           "extern",
            "float",      "for",        "goto",           "if",
            "inline",     "int",        "long",           "register",
            "restrict",   "return",     "short",          "signed",
            "sizeof",     "static",     "struct",         "switch",
            "typedef",    "union",      "unsigned",       "void",
            "volatile",   "while",      "_Alignas",       "_Alignof",
            "_Atomic",    "_Bool",      "_Complex",       "_Generic",
            "_Imaginary", "_Noreturn",  "_Static_assert", "_Thread_local",
            "alignas",    "alignof",    "bool",           "constexpr",
            "false",      "nullptr",    "static_assert",  "thread_local",
            "true",       "typeof",     "typeof_unqual",  "_BitInt",
            "_Decimal32", "_Decimal64", "_Decimal128",    "__bool_true_false_are_defined"};
}

std::vector<std::string> JavaReservedWords() {
    return {"abstract", "assert",     "boolean",  "break",     "byte",     "case",
            "catch",    "char",       "class",    "const",     "continue", "default",
            "do",       "double",     "else",     "enum",      "extends",  "final",
            "finally",  "float",      "for",      "goto",      "if",       "implements",
            "import",   "instanceof", "int",      "interface", "long",     "native",
            "new",      "package",    "private",  "protected", "public",   "return",
            "short",    "static",     "strictfp", "super",     "switch",   "synchronized",
            "this",     "throw",      "throws",   "transient", "try",      "void",
            "volatile", "while",      "true",     "false",     "null",     "_"};
}

std::vector<std::string> PythonReservedWords() {
    return {"False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
            "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
            "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
            "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};
}

std::vector<std::string> JavaScriptReservedWords() {
    // Strict mode's words too, and the two names a strict function's parameters may not take.
    return {"await",    "break",      "case",      "catch",  "class",     "const",      "continue",
            "debugger", "default",    "delete",    "do",     "else",      "enum",       "export",
            "extends",  "false",      "finally",   "for",    "function",  "if",         "import",
            "in",       "instanceof", "new",       "null",   "return",    "super",      "switch",
            "this",     "throw",      "true",      "try",    "typeof",    "var",        "void",
            "while",    "with",       "yield",     "let",    "static",    "implements", "interface",
            "package",  "private",    "protected", "public", "arguments", "eval"};
}

std::vector<Language> MakeLanguages() {
    std::vector<Language> languages(4);
    Language& c = languages[0];
    c.name = "C";
    c.extension = "c";
    c.lineComment = "//";
    c.indent = "    ";
    c.booleanType = "bool";
    c.trueLiteral = "true";
    c.falseLiteral = "false";
    c.reservedWords = CReservedWords();
    c.fileHeader = {"#include <stdbool.h>", ""};
    c.functionOpen = "void {name}({params}) {";
    c.parameter = "bool {var}";
    c.parameterSeparator = ", ";
    c.noParameters = "void";
    c.ifOpen = "if ({var}) {";
    c.elseIfOpen = "} else if ({var}) {";
    c.elseOpen = "} else {";
    c.blockClose = "}";
    c.functionClose = "}";

    Language& java = languages[1];
    java = c;
    java.name = "Java";
    java.extension = "java";
    java.booleanType = "boolean";
    java.identifierExtras = "$";
    java.commentEscapes = {{"\\", "\\\\"}};
    java.reservedWords = JavaReservedWords();
    java.fileHeader = {};
    java.functionOpen = "static void {name}({params}) {";
    java.parameter = "boolean {var}";
    java.noParameters = "";
    java.functionIndent = 1;
    java.classOpen = "{public}final class {class} {";
    java.publicWord = "public ";
    java.fallbackClass = "DecisionTable";
    java.classClose = "}";

    Language& javaScript = languages[3];
    javaScript = c;
    javaScript.name = "JavaScript";
    javaScript.extension = "js";
    javaScript.booleanType = "";
    javaScript.identifierExtras = "$";
    javaScript.reservedWords = JavaScriptReservedWords();
    javaScript.fileHeader = {};
    javaScript.functionOpen = "function {name}({params}) {";
    javaScript.parameter = "{var}";
    javaScript.noParameters = "";

    Language& python = languages[2];
    python.name = "Python";
    python.extension = "py";
    python.lineComment = "#";
    python.indent = "    ";
    python.booleanType = "";
    python.trueLiteral = "True";
    python.falseLiteral = "False";
    python.reservedWords = PythonReservedWords();
    python.functionOpen = "def {name}({params}):";
    python.parameter = "{var}";
    python.parameterSeparator = ", ";
    python.ifOpen = "if {var}:";
    python.elseIfOpen = "elif {var}:";
    python.elseOpen = "else:";
    python.emptyBlock = "pass";
    return languages;
}

} // namespace

bool Language::IsReserved(const std::string& word) const {
    return std::find(reservedWords.begin(), reservedWords.end(), word) != reservedWords.end();
}

bool Language::IsIdentifier(const std::string& word) const {
    const auto isWordChar = [this](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 &&
               (std::isalnum(byte) || c == '_' || identifierExtras.find(c) != std::string::npos);
    };
    return !word.empty() && std::all_of(word.begin(), word.end(), isWordChar) &&
           !std::isdigit(static_cast<unsigned char>(word.front())) && !IsReserved(word);
}

const std::vector<Language>& Languages() {
    static const std::vector<Language> languages = MakeLanguages();
    return languages;
}

const Language* FindLanguage(const std::string& name) {
    for (const Language& language : Languages()) {
        if (language.name == name) {
            return &language;
        }
    }
    return nullptr;
}

} // namespace verilune
