// verilune-cli: the table checks, the reduction, the exports, the import and the code generation
// without a window.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "CommandSupport.h"
#include "Commands.h"
#include "LanguageChoices.h"
#include "app/FormAbout.h"
#include "app/VersionInfo.h"
#include "app/formMain.h"
#include "units/Windows1252.h"

namespace {

using namespace verilune::cli;

constexpr const char* ProgramName = "verilune-cli";

// The help, listing the languages generate takes.
std::string Help() {
    return R"(Usage: verilune-cli COMMAND [OPTION]... FILE...
Checks, reduces, exports and imports Verilune decision tables (.dtf files) and generates
code from them without a window, with the same results as the menu commands of the program.

Commands:
  check [--json] FILE...            check each table for contradicting rules and rules
                                    without an action
  reduce [--passes N | --all] FILE -o OUT
                                    merge rules as Edit, Reduce does
  export --html FILE -o OUT         write the table as an HTML table
  export --pdf FILE -o OUT          write the table's printed pages as a PDF file
  export --dmn|--csv FILE -o OUT    write the table as a DMN 1.3 model or a CSV file
  import --btt PLAN -o OUT          turn a Corvale plan file into a table file
  import --dmn|--csv FILE [--decision NAME] -o OUT
                                    turn a DMN model's decision table or a CSV file
                                    into a table file
  generate --language )" +
           LanguageChoices(verilune::Languages(), "|", "|") + R"( FILE -o OUT
                                    write the table as a function of the language
  analyse [--json] FILE             list every finding: conflicts, overlaps, gaps, rules
                                    without a mark, redundant rules, mergeable pairs
  minimize [--time-limit S] FILE -o OUT
                                    the fewest exclusive rules, as Edit, Minimize makes them
  complete FILE -o OUT              add the missing rules, as Edit, Add missing rules does

"-o -" writes to standard output. Every output is written whole or not at all.
"verilune-cli COMMAND --help" tells more of each command.

Options:
  -h, --help     show this help
      --version  show the version

Exit status:
  0   success; for check: every table is consistent and complete
  1   check found a contradiction or rules without an action; analyse found a conflict,
      an ambiguous overlap or a gap
  2   a file or standard output could not be read or written, or a command failed
      (generate refused the table); the error is on standard error after the file's name
  64  the command line was wrong
)";
}

// The version the About box shows.
std::string ProgramVersion() {
    return verilune::TAboutBox::GetFileVersionText(verilune::ProgramVersionInfo());
}

// Looks at the first argument only and returns the exit status of the command it names. Errors are
// thrown, not printed here: RunReportingErrors turns them into a message and a status.
int Run(const std::vector<std::string>& arguments) {
    using Command = int (*)(const std::vector<std::string>&);
    // Built once, on the first call that gets here. The lambda captures nothing, so it converts to
    // the same plain function pointer as the other entries. A command added here also has to be
    // added to the help and to the message below, which list the names by hand.
    static const std::map<std::string, Command> commands = {
        {"check", RunCheck},
        {"reduce", RunReduce},
        {"export", RunExport},
        {"import", RunImport},
        {"generate", [](const auto& arguments) { return RunGenerate(arguments); }},
        {"analyse", RunAnalyse},
        {"minimize", RunMinimize},
        {"complete", RunComplete}};

    // Has to come before arguments.front(), which is undefined for an empty vector.
    if (arguments.empty()) {
        throw UsageError(
            "name a command: check, reduce, export, import, generate, analyse, minimize or "
            "complete");
    }
    const std::string& first = arguments.front();
    // These words count only in first place: "check --help" runs RunCheck with "--help" as its
    // argument.
    if (first == "--help" || first == "-h" || first == "help") {
        std::cout << Help();
        return exit_status::Success;
    }
    if (first == "--version") {
        std::cout << ProgramName << ' ' << ProgramVersion() << '\n';
        return exit_status::Success;
    }
    const auto command = commands.find(first);
    if (command == commands.end()) {
        throw UsageError("unknown command '" + first + "'");
    }
    // The command gets its arguments without its own name: "reduce --all a.dtf -o b.dtf" passes on
    // the four after "reduce". A command given nothing more gets an empty vector.
    return command->second(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

// Runs the command line and reports what ended it on standard error.
int RunReportingErrors(const std::vector<std::string>& arguments) {
    // Handlers are tried in order, so bad_alloc has to stand before std::exception, its base
    // class. The last two only print; the Failure status they share is returned after the try
    // block.
    try {
        return Run(arguments);
    } catch (const UsageError& error) {
        std::cerr << ProgramName << ": " << error.what() << "\nTry '" << ProgramName
                  << " --help' for more information.\n";
        // A wrong command line has its own status, so a script can tell it from a file or table
        // that failed.
        return exit_status::Usage;
    } catch (const std::bad_alloc&) {
        // A fixed text, because what() of bad_alloc is left to the library and may be no more than
        // a type name.
        std::cerr << ProgramName << ": " << verilune::ErrorBoxText("Out of memory") << '\n';
    } catch (const std::exception& error) {
        std::cerr << ProgramName << ": "
                  << verilune::Utf8FromMessage(verilune::ErrorBoxText(error.what())) << '\n';
    }
    return exit_status::Failure;
}

// Whether all that was printed reached standard output: a full disk or a closed stream fails
// only at the last flush.
bool StandardOutputWritten() {
    // The C++ stream is flushed first, so that the fflush below also covers what it hands to
    // stdout.
    std::cout.flush();
    // Kept in a variable so that the C stream is flushed even when cout has already failed, which
    // would cut the && short.
    const bool flushed = std::fflush(stdout) == 0;
    // ferror remembers a write that failed earlier, even if the last flush had nothing left to
    // write and succeeded.
    return std::cout.good() && flushed && std::ferror(stdout) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails with an error instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = RunReportingErrors(std::vector<std::string>(argv + 1, argv + argc));
    // Lost output outranks the command's own status: a check that returned Success, or found
    // contradictions, still ends in Failure when its report was not fully written.
    if (!StandardOutputWritten()) {
        std::cerr << ProgramName << ": " << verilune::ErrorBoxText("Stream write error") << '\n';
        return exit_status::Failure;
    }
    return status;
}
