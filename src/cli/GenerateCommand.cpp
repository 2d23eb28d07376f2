// generate: Edit, Export, to one of the languages, from a table file into a source file.
#include <optional>

#include "CommandSupport.h"
#include "Commands.h"
#include "LanguageChoices.h"
#include "OutputTarget.h"
#include "Session.h"
#include "app/formMain.h"
#include "codegen/CodeGenerator.h"
#include "codegen/Language.h"
#include "units/Error.h"
#include "units/UnitFileFunctions.h"

namespace verilune::cli {

namespace {

// The help, listing the languages.
std::string Help(const std::vector<Language>& languages) {
    return "Usage: verilune-cli generate --language " + LanguageChoices(languages, "|", "|") +
           R"( FILE -o OUT [--form tree|table]
Generates from the table file FILE one function of the language, as Edit, Export does with
its entry for it ()" +
           CodeExportEntries(languages) + R"(),
and writes it to OUT ("-o -": standard output). The function takes the condition variables
and runs the statements of the actions of the rule its arguments match, through a decision
tree with the fewest tests. A table the code cannot be generated from (a condition without a
valid variable, an ambiguous table, an action without a statement, ...) is refused with the
program's error text, and nothing is written. Java's class is named after OUT where that is
a valid class name. A tree of more than )" +
           std::to_string(TableFormPastNodes) + R"( tests and leaves is written in the
table form instead, which compilers take in seconds at any size.

Options:
  -l, --language LANGUAGE
                 )" +
           LanguageChoices(languages, ", ", " or ") + R"(
  -o, --output OUT
                 the source file to write
      --form tree|table
                 tree: if/else over the conditions; table: the outcome of every input
                 looked up in a table, then one switch over the outcomes
  -h, --help     show this help

Exit status:
  0   the source file was written
  2   FILE could not be read, the table was refused, or OUT could not be written
  64  the command line was wrong
)";
}

// The language --language names, in any case.
const Language& LanguageNamed(const ParsedArguments& arguments,
                              const std::vector<Language>& languages) {
    const std::optional<std::string> wanted = arguments.Value("language");
    for (const Language& language : languages) {
        if (wanted && Lowered(*wanted) == Lowered(language.name)) {
            return language;
        }
    }
    const std::string choices = LanguageChoices(languages, ", ", ", ");
    if (!wanted) {
        throw UsageError("choose the language with --language: " + choices);
    }
    throw UsageError("--language needs one of " + choices + ", not '" + *wanted + "'");
}

// The name Java's class is named after: the output's own, and for standard output, which has no
// name, one that is no identifier in any language.
std::string ClassSource(const std::string& output) {
    const std::string name = BaseName(output);
    const bool usable =
        output != output_target::StandardOutput && !name.empty() && name != "." && name != "..";
    return usable ? name : "standard-output";
}

// The form --form names; without it, the one the tree's size calls for.
CodeForm FormNamed(const ParsedArguments& arguments) {
    const std::optional<std::string> wanted = arguments.Value("form");
    if (!wanted) {
        return CodeForm::Automatic;
    }
    if (*wanted == "tree") {
        return CodeForm::Tree;
    }
    if (*wanted == "table") {
        return CodeForm::Table;
    }
    throw UsageError("--form needs tree or table, not '" + *wanted + "'");
}

int ReportError(const Error& error, const std::string& fileName) {
    return ReportErrors({ErrorBoxText(error.what())}, fileName);
}

} // namespace

int RunGenerate(const std::vector<std::string>& arguments, const std::vector<Language>& languages) {
    const std::string help = Help(languages);
    const auto parsed = ParseOrHelp(
        arguments,
        {Option{"language", 'l', true}, Option{"output", 'o', true}, Option{"form", 0, true}},
        help.c_str());
    if (!parsed) {
        return exit_status::Success;
    }
    const Language& language = LanguageNamed(*parsed, languages);
    const CodeForm form = FormNamed(*parsed);
    const InputAndOutput files = RequireInputAndOutput(*parsed);
    Session session;
    if (!session.Open(files.input)) {
        return ReportErrors(session.TakeErrors(), files.input);
    }
    // The table is checked before the output is touched: a refused table is reported after the
    // table file's name, a failed write after the output's.
    std::optional<CodeGeneration> generation;
    try {
        generation.emplace(session.Table(), language, TreeOptions{}, form);
    } catch (const Error& error) {
        return ReportError(error, files.input);
    }
    try {
        generation->WriteFile(files.input, output_target::WritePathOf(files.output),
                              ClassSource(files.output));
    } catch (const Error& error) {
        return ReportError(error, files.output);
    }
    return exit_status::Success;
}

} // namespace verilune::cli
