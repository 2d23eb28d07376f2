#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ArgumentParser.h"

namespace verilune::cli {

class Session;

// The exit statuses, as --help and the manual page tell them.
namespace exit_status {
constexpr int Success = 0;  // check: every table consistent and complete
constexpr int Findings = 1; // check: a contradiction or incomplete rules
constexpr int Failure = 2;  // a file could not be read or written, or a command failed
constexpr int Usage = 64;   // the command line was wrong
} // namespace exit_status

// Parses a command's arguments, which always accept -h and --help besides the options given.
// Nothing when help was asked for: it has been printed, and the command is done.
std::optional<ParsedArguments> ParseOrHelp(const std::vector<std::string>& arguments,
                                           std::vector<Option> options, const char* help);

// The one input file and the output (-o) of a command that turns one file into another.
struct InputAndOutput {
    std::string input;
    std::string output;
};
InputAndOutput RequireInputAndOutput(const ParsedArguments& arguments);

// Prints the error box's texts to standard error, each after the name of the file it concerns,
// and returns Failure.
int ReportErrors(const std::vector<std::string>& errors, const std::string& fileName);

// One of the session's commands that reads or writes a named file (a member such as
// &Session::Open, or a lambda that gives one more argument).
using FileCommand = std::function<bool(Session& session, const std::string& fileName)>;

// The shape of every command that turns one file into another: a fresh session reads the input
// with read, change (when given) works on the document, and write writes the output
// ("-": standard output) whole or not at all. Errors are reported after the name of the file
// they concern.
int Convert(const InputAndOutput& files, const FileCommand& read, const FileCommand& write,
            const std::function<bool(Session&)>& change = {});

} // namespace verilune::cli
