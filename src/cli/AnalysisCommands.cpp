// analyse, minimize and complete: Edit, Analyse, Minimize and Add missing rules.
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "Json.h"
#include "Session.h"
#include "table/analysis/Analyse.h"

namespace verilune::cli {

namespace {

// The exit statuses and JSON keys told here are a contract with scripts, so they have to change
// together with PrintJson and the return values of RunAnalyse.
constexpr const char* AnalyseHelp =
    R"(Usage: verilune-cli analyse [--json] FILE
Runs Analyse on the table file FILE and prints every finding, one line each after the file's
name: its kind, its rules (as ranges) and a short text. The kinds: conflict (equal
conditions, different actions), overlap with different actions (ambiguous: code is not
generated from it), overlap with the same actions, gap (cases no rule covers, as the fewest
rules that cover exactly them), rule without a mark, redundant rule, mergeable pair.

Options:
      --json     print one JSON object instead: file, conditions, rules and findings, each
                 finding with its kind, rules (pairs of first and last rule) or, for a gap,
                 cases (its condition cells), and text
  -h, --help     show this help

Exit status:
  0   no conflict, no ambiguous overlap and no gap
  1   a conflict, an ambiguous overlap or a gap
  2   FILE could not be read or analysed
  64  the command line was wrong
)";

constexpr const char* MinimizeHelp =
    R"(Usage: verilune-cli minimize [--time-limit S] FILE -o OUT
Runs the Minimize command of the program on the table file FILE and writes the result as a
table file to OUT ("-o -": standard output): the fewest rules that exclude each other and
take the same actions on every case. Prints the program's message, which tells whether the
result is proven the smallest (to standard error when OUT is standard output).

Options:
      --time-limit S  seconds to search for fewer rules (default: 10)
  -o, --output OUT    the table file to write
  -h, --help          show this help

Exit status:
  0   the table was written
  2   FILE could not be read or minimized, or OUT could not be written
  64  the command line was wrong
)";

constexpr const char* CompleteHelp =
    R"(Usage: verilune-cli complete FILE -o OUT
Runs Add missing rules on the table file FILE and writes the result as a table file to OUT
("-o -": standard output): the cases no rule covers become the fewest new rules at the end,
their actions unmarked, for you to mark. Prints how many rules were added (to standard error
when OUT is standard output).

Options:
  -o, --output OUT  the table file to write
  -h, --help        show this help

Exit status:
  0   the table was written
  2   FILE could not be read or completed, or OUT could not be written
  64  the command line was wrong
)";

// Joins the cells of one gap into a single string, with nothing between them. The index is that of
// the finding among all findings, not a count of gaps, and PrintJson passes it only after checking
// that the kind is Gap.
std::string CasesText(const Findings& findings, std::size_t finding) {
    std::string cells;
    for (const std::string& cell : findings.Cells(findings.GapCases(finding))) {
        cells += cell;
    }
    return cells;
}

// Writes the plain form, one line per finding. A table without findings still gets a line, so each
// successful run prints something; the loop below then has nothing to do.
void PrintLines(const std::string& fileName, const Findings& findings) {
    if (findings.Count() == 0) {
        std::cout << fileName << ": No findings\n";
    }
    for (std::size_t f = 0; f < findings.Count(); ++f) {
        std::cout << fileName << ": " << KindName(findings.Kind(f));
        // A gap is about cases that no rule covers, so it has no rule numbers to show and goes
        // straight to its text.
        if (findings.Kind(f) != FindingKind::Gap) {
            const std::vector<RuleRange> ranges = findings.Rules(f);
            // The singular needs exactly one range whose ends are equal: 3 to 3 gives "(rule ",
            // while 3 to 5, or the two ranges 1 to 1 and 4 to 4, give "(rules ".
            const bool one = ranges.size() == 1 && ranges[0].first == ranges[0].last;
            std::cout << (one ? " (rule " : " (rules ") << findings.RulesText(f) << ")";
        }
        std::cout << ": " << findings.Text(f) << '\n';
    }
}

// Builds the object by hand, piece by piece. No quotes are written around the JsonString calls, so
// that function has to supply them as well as the escaping; every text that is not a fixed key
// must go through it. Without findings the array comes out as [].
void PrintJson(const std::string& fileName, const TfrmDecisionTable& table,
               const Findings& findings) {
    std::cout << "{\"file\":" << JsonString(fileName)
              << ",\"conditions\":" << table.sgrConditions.RowCount()
              << ",\"rules\":" << table.sgrConditions.ColCount() << ",\"findings\":[";
    for (std::size_t f = 0; f < findings.Count(); ++f) {
        std::cout << (f == 0 ? "" : ",") << "{\"kind\":" << JsonString(KindName(findings.Kind(f)));
        // A finding carries either "cases" or "rules", never both, so a reader of the JSON has to
        // look at "kind" first.
        if (findings.Kind(f) == FindingKind::Gap) {
            std::cout << ",\"cases\":" << JsonString(CasesText(findings, f));
        } else {
            std::cout << ",\"rules\":[";
            const std::vector<RuleRange> ranges = findings.Rules(f);
            for (std::size_t r = 0; r < ranges.size(); ++r) {
                // Each range stays a pair even for a single rule: the ranges 1 to 1 and 4 to 6
                // become [[1,1],[4,6]].
                std::cout << (r == 0 ? "" : ",") << '[' << ranges[r].first << ',' << ranges[r].last
                          << ']';
            }
            std::cout << ']';
        }
        std::cout << ",\"text\":" << JsonString(findings.Text(f)) << '}';
    }
    std::cout << "]}\n";
}

// FILE -o OUT: change works on the table read from FILE, which is then written to OUT; once it
// is, the message tells what the change did, after the input's name, on standard output unless
// the table went there.
int ChangeTable(const ParsedArguments& parsed, const std::function<bool(Session&)>& change,
                const std::function<std::string()>& message) {
    const InputAndOutput files = RequireInputAndOutput(parsed);
    // Convert runs change before it writes, and it returns Success only once the output is
    // written. That is why message is a function and not a finished string: the result it
    // describes does not exist until this call is over.
    const int status = Convert(files, &Session::Open, &Session::SaveAs, change);
    if (status == exit_status::Success) {
        (files.output == "-" ? std::cerr : std::cout) << files.input << ": " << message() << '\n';
    }
    return status;
}

// Turns the option's text into milliseconds. Without the option the default comes from
// MinimizeOptions, so the number named in the help has to be kept equal to it by hand.
std::chrono::milliseconds TimeLimit(const ParsedArguments& arguments) {
    const std::optional<std::string> limit = arguments.Value("time-limit");
    if (!limit) {
        return MinimizeOptions{}.timeLimit;
    }
    double seconds = -1;
    const char* end = limit->data() + limit->size();
    const auto [stop, error] = std::from_chars(limit->data(), end, seconds);
    // The whole text must be one number: "5s" stops before the end and is refused, as is an empty
    // value. from_chars also accepts "nan" and "inf"; the negated comparison catches the first,
    // since a NaN fails every comparison, and the upper bound catches the second.
    if (error != std::errc() || stop != end || !(seconds >= 0) || seconds > 86400) {
        throw UsageError("--time-limit needs a number of seconds from 0 to 86400, not '" + *limit +
                         "'");
    }
    // Fractions are kept to the nearest millisecond: 1.5 becomes 1500 and 0.0004 becomes 0. The
    // range check has to come first, because llround has no defined result for a NaN or a value
    // too large; here the most it can see is 86400000.
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

} // namespace

int RunAnalyse(const std::vector<std::string>& arguments) {
    const auto parsed = ParseOrHelp(arguments, {Option{"json", 0, false}}, AnalyseHelp);
    if (!parsed) {
        return exit_status::Success;
    }
    if (parsed->Operands().size() != 1) {
        throw UsageError("name one table file");
    }
    const std::string& fileName = parsed->Operands().front();
    Session session;
    std::optional<Findings> findings;
    // The order matters: Analyse runs only when Open succeeded, and a failure of either leaves its
    // errors in the session. Past this point findings is dereferenced without a test, so a
    // successful Analyse must have filled it.
    if (!session.Open(fileName) || !session.Analyse(findings)) {
        return ReportErrors(session.TakeErrors(), fileName);
    }
    if (parsed->Has("json")) {
        PrintJson(fileName, session.Table(), *findings);
    } else {
        PrintLines(fileName, *findings);
    }
    // The status does not follow from the number of findings: the help promises 0 when there are
    // only milder ones, such as a redundant rule, even though they are printed.
    return HasFault(*findings) ? exit_status::Findings : exit_status::Success;
}

int RunMinimize(const std::vector<std::string>& arguments) {
    const auto parsed = ParseOrHelp(
        arguments, {Option{"time-limit", 0, true}, Option{"output", 'o', true}}, MinimizeHelp);
    if (!parsed) {
        return exit_status::Success;
    }
    // Parsed before any file is opened, so a bad time limit ends the command before the table is
    // read.
    const MinimizeOptions options{TimeLimit(*parsed)};
    MinimizeResult result;
    // Both lambdas hold references to the locals above. This works because ChangeTable calls them
    // before it returns; they must not be stored for later.
    return ChangeTable(
        *parsed, [&](Session& session) { return session.Minimize(options, result); },
        [&] { return MinimizeMessage(result); });
}

int RunComplete(const std::vector<std::string>& arguments) {
    const auto parsed = ParseOrHelp(arguments, {Option{"output", 'o', true}}, CompleteHelp);
    if (!parsed) {
        return exit_status::Success;
    }
    // Filled by the first lambda and read by the second, which runs only after the table was
    // written.
    int added = 0;
    return ChangeTable(
        *parsed, [&](Session& session) { return session.AddMissingRules(added); },
        [&] {
            // Gives "The table is complete." for 0, "Added 1 rule." for 1 and "Added 3 rules." for
            // 3. With 0 the output file is written all the same.
            return added == 0
                       ? std::string("The table is complete.")
                       : "Added " + std::to_string(added) + (added == 1 ? " rule." : " rules.");
        });
}

} // namespace verilune::cli
