// reduce: Edit, Reduce, one pass or until a pass merges nothing, written as a table file.
#include <charconv>

#include "CommandSupport.h"
#include "Commands.h"
#include "Session.h"

namespace verilune::cli {

namespace {

constexpr const char* Help =
    R"(Usage: verilune-cli reduce [--passes N | --all] FILE -o OUT
Runs the Reduce command of the program on the table file FILE and writes the reduced table
as a table file to OUT ("-o -": standard output). Each pass merges rules whose conditions
differ in one row and whose actions are the same; the passes stop early when one merges
nothing. OUT is written whole or not at all.

Options:
      --passes N  run N passes (default: 1)
      --all       run passes until one merges nothing
  -o, --output OUT
                  the table file to write
  -h, --help      show this help

Exit status:
  0   the reduced table was written
  2   FILE could not be read, a pass failed, or OUT could not be written
  64  the command line was wrong
)";

// The passes --passes asks for: 1 when it is not given.
long long PassesWanted(const ParsedArguments& arguments) {
    const std::optional<std::string> passes = arguments.Value("passes");
    // The two options contradict each other, so giving both is refused whatever number --passes
    // has.
    if (passes && arguments.Has("all")) {
        throw UsageError("give either --passes or --all");
    }
    if (!passes) {
        // Also returned when --all is given alone; the count is then not used.
        return 1;
    }
    long long count = 0;
    const char* end = passes->data() + passes->size();
    const auto [stop, error] = std::from_chars(passes->data(), end, count);
    // All three tests are needed. from_chars reports an error for empty text, for "+3" and for a
    // number too large for long long; it accepts the 3 of "3x" but stops before the end; and it
    // reads "-1" as a valid negative number.
    if (error != std::errc() || stop != end || count < 0) {
        throw UsageError("--passes needs a whole number of 0 or more, not '" + *passes + "'");
    }
    return count;
}

} // namespace

int RunReduce(const std::vector<std::string>& arguments) {
    const auto parsed = ParseOrHelp(
        arguments,
        {Option{"passes", 0, true}, Option{"all", 0, false}, Option{"output", 'o', true}}, Help);
    if (!parsed) {
        return exit_status::Success;
    }
    // Read before the file names are checked, so a bad count is reported ahead of a missing -o.
    const long long passes = PassesWanted(*parsed);
    const bool all = parsed->Has("all");
    // The change step for Convert: it runs between reading and saving, and returning false stops
    // the command before any output is written.
    const auto reduce = [passes, all](Session& session) {
        if (all) {
            return session.ReduceAll();
        }
        // With "--passes 0" the loop does not run and the table is saved without being reduced.
        for (long long pass = 0; pass < passes; ++pass) {
            bool merged = false;
            // A pass that fails ends the command, even if earlier passes merged rules.
            if (!session.Reduce(merged)) {
                return false;
            }
            // A pass that merged nothing left the rules as they were, so more passes would find
            // nothing either. This also lets a very large N finish early.
            if (!merged) {
                break;
            }
        }
        return true;
    };
    // Open and SaveAs are the session's plain table commands, so the output is a table file like
    // the input.
    return Convert(RequireInputAndOutput(*parsed), &Session::Open, &Session::SaveAs, reduce);
}

} // namespace verilune::cli
