// generate: Edit, Export, to C / Java / Python / JavaScript, from a table file into a source file.
#include <cctype>
#include <string_view>

#include "CommandSupport.h"
#include "Commands.h"
#include "OutputTarget.h"
#include "PrivateFolder.h"
#include "Session.h"
#include "codegen/Language.h"
#include "units/AtomicFile.h"
#include "units/ReadFile.h"

namespace verilune::cli {

namespace {

constexpr const char* Help =
    R"(Usage: verilune-cli generate --language c|java|python|javascript FILE -o OUT
Generates from the table file FILE one function of the language, as Edit, Export, to C,
to Java, to Python or to JavaScript does, and writes it to OUT ("-o -": standard output).
The function takes the condition variables and runs the statements of the actions of the
rule its arguments match, through a decision tree with the fewest tests. A table the code
cannot be generated from (a condition without a valid variable, an ambiguous table, an
action without a statement, ...) is refused with the program's error text, and nothing is
written. Java's class is named after OUT where that is a valid class name.

Options:
  -l, --language LANGUAGE
                 c, java, python or javascript
  -o, --output OUT
                 the source file to write
  -h, --help     show this help

Exit status:
  0   the source file was written
  2   FILE could not be read, the table was refused, or OUT could not be written
  64  the command line was wrong
)";

std::string Lowered(std::string text) {
    for (char& character : text) {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return text;
}

// The language --language names, in any case: its name as the program's menu spells it.
std::string LanguageNamed(const ParsedArguments& arguments) {
    const std::optional<std::string> wanted = arguments.Value("language");
    std::string choices;
    for (const Language& language : Languages()) {
        if (wanted && Lowered(*wanted) == Lowered(language.name)) {
            return language.name;
        }
        choices += (choices.empty() ? "" : ", ") + Lowered(language.name);
    }
    if (!wanted) {
        throw UsageError("choose the language with --language: " + choices);
    }
    throw UsageError("--language needs one of " + choices + ", not '" + *wanted + "'");
}

// The name the code is first generated under: the output's own (Java names its class after it),
// and for standard output, which has no name, one that is no identifier in any language.
std::string GeneratedName(const std::string& output) {
    const std::string name = output.substr(output.find_last_of('/') + 1);
    const bool usable =
        output != OutputTarget::StandardOutput && !name.empty() && name != "." && name != "..";
    return usable ? name : "standard-output";
}

// Copies the file a piece at a time (generated code can be large), whole or not at all.
void CopyFile(const std::string& from, const std::string& to) {
    AtomicFile copy(to);
    const ReadableFile source(from, FileReadCalls::System());
    source.ReadRange(0, source.Size(), [&copy](std::string_view piece) { copy.Write(piece); });
    copy.Commit();
}

} // namespace

int RunGenerate(const std::vector<std::string>& arguments) {
    const auto parsed =
        ParseOrHelp(arguments, {Option{"language", 'l', true}, Option{"output", 'o', true}}, Help);
    if (!parsed) {
        return exit_status::Success;
    }
    const std::string language = LanguageNamed(*parsed);
    const InputAndOutput files = RequireInputAndOutput(*parsed);
    // Generated first into a folder of our own and then copied, so that a refused table is
    // reported against the table file and a failed write against OUT.
    const PrivateFolder scratch;
    const std::string generated = scratch.File(GeneratedName(files.output));
    const auto generate = [&language, &generated](Session& session) {
        return session.ExportCode(language, generated);
    };
    const auto copy = [&generated](Session&, const std::string& fileName) {
        CopyFile(generated, fileName);
        return true;
    };
    return Convert(files, &Session::Open, copy, generate);
}

} // namespace verilune::cli
