/*
 * Carries the steps the commands share: parsing arguments, reporting errors and turning one file
 * into another. Convert reads into a session, applies the optional change and only then hands over
 * to WriteOutput, so a failure before that leaves the output untouched. Trouble with reading or
 * changing is reported under the input's name, trouble with writing under the output's. A wrong
 * command line is thrown as a UsageError instead.
 */
#include "CommandSupport.h"

#include <iostream>
#include <utility>

#include "OutputTarget.h"
#include "Session.h"
#include "app/formMain.h"
#include "units/Error.h"
#include "units/Windows1252.h"

namespace verilune::cli {

std::optional<ParsedArguments> ParseOrHelp(const std::vector<std::string>& arguments,
                                           std::vector<Option> options, const char* help) {
    options.push_back(Option{"help", 'h', false});
    ParsedArguments parsed = ArgumentParser(std::move(options)).Parse(arguments);
    // Tested after parsing, so an unknown option is refused even beside --help, but before
    // operands are checked, so help needs no file.
    if (parsed.Has("help")) {
        std::cout << help;
        return std::nullopt;
    }
    return parsed;
}

InputAndOutput RequireInputAndOutput(const ParsedArguments& arguments) {
    if (arguments.Operands().size() != 1) {
        throw UsageError("expected one input file, got " +
                         std::to_string(arguments.Operands().size()));
    }
    const std::optional<std::string> output = arguments.Value("output");
    // An empty value, as in "--output=", counts as no output.
    if (!output || output->empty()) {
        throw UsageError("name the output file with -o (\"-o -\" for standard output)");
    }
    return InputAndOutput{arguments.Operands().front(), *output};
}

int ReportErrors(const std::vector<std::string>& errors, const std::string& fileName) {
    for (const std::string& error : errors) {
        std::cerr << fileName << ": " << Utf8FromMessage(error) << '\n';
    }
    return exit_status::Failure;
}

namespace {

int WriteOutput(Session& session, const std::string& output, const FileCommand& write) {
    // A write can fail by returning false, with the errors in the session, or by throwing an
    // Error; both end as Failure.
    try {
        if (!write(session, output_target::WritePathOf(output))) {
            return ReportErrors(session.TakeErrors(), output);
        }
    } catch (const Error& error) {
        std::cerr << output << ": " << Utf8FromMessage(ErrorBoxText(error.what())) << '\n';
        return exit_status::Failure;
    }
    return exit_status::Success;
}

} // namespace

int Convert(const InputAndOutput& files, const FileCommand& read, const FileCommand& write,
            const std::function<bool(Session&)>& change) {
    Session session;
    if (!read(session, files.input) || (change && !change(session))) {
        return ReportErrors(session.TakeErrors(), files.input);
    }
    return WriteOutput(session, files.output, write);
}

} // namespace verilune::cli
