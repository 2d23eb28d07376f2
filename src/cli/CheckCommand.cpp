// check: the consistency and completeness checks of Edit, for each table file named.
#include <algorithm>
#include <iostream>
#include <vector>

#include "CommandSupport.h"
#include "Commands.h"
#include "Json.h"
#include "Session.h"
#include "table/CheckMessages.h"
#include "table/IncompleteRules.h"

namespace verilune::cli {

namespace {

constexpr const char* Help =
    R"(Usage: verilune-cli check [--json] FILE...
Runs Check Consistency and Check Completeness on each table file and prints, for each,
the messages the program shows, one line each, after the file's name. A complete table
passes the completeness check in silence, as in the program.

Options:
      --json     print one JSON object per file and line instead: file, conditions, rules,
                 consistent, contradiction (the reported pair of rules, or null),
                 complete, incomplete (the rules without a marked action); for a file that
                 cannot be read: file and error
  -h, --help     show this help

Exit status:
  0   every table is consistent and complete
  1   a check found a contradiction or rules without an action
  2   a file could not be read (the error on standard error, after the file's name)
  64  the command line was wrong
)";

// What the two checks found in one table.
struct Findings {
    // Its pair of rule numbers is read only when consistent is false; PrintJson prints null
    // otherwise.
    Contradiction contradiction;
    std::vector<int> incompleteRules;

    // Decides the exit status of a file that could be read: one failed check is enough for
    // Findings.
    bool Clean() const { return contradiction.consistent && incompleteRules.empty(); }
};

// The consistency message is printed either way, while the completeness check speaks only when its
// message is not empty, so a table that passes both gets one line.
void PrintMessages(const std::string& fileName, const Findings& found) {
    std::cout << fileName << ": " << ConsistencyMessage(found.contradiction) << '\n';
    const std::string completeness = CompletenessMessage(JoinRuleNumbers(found.incompleteRules));
    if (!completeness.empty()) {
        std::cout << fileName << ": " << completeness << '\n';
    }
}

// Writes one object and ends it with a newline, so several files give one JSON object per line
// rather than an array.
void PrintJson(const std::string& fileName, const TfrmDecisionTable& table, const Findings& found) {
    const auto& pair = found.contradiction;
    std::cout << "{\"file\":" << JsonString(fileName)
              << ",\"conditions\":" << table.mmoConditions2.Count()
              << ",\"rules\":" << table.sgrConditions.ColCount()
              << ",\"consistent\":" << (pair.consistent ? "true" : "false")
              << ",\"contradiction\":";
    if (pair.consistent) {
        std::cout << "null";
    } else {
        std::cout << '[' << pair.first << ',' << pair.second << ']';
    }
    std::cout << ",\"complete\":" << (found.incompleteRules.empty() ? "true" : "false")
              << ",\"incomplete\":[";
    // Empty before the first number and a comma from then on: rules 2 and 5 give [2,5], and no
    // rules give [].
    const char* separator = "";
    for (const int rule : found.incompleteRules) {
        std::cout << separator << rule;
        separator = ",";
    }
    std::cout << "]}\n";
}

// Checks one file and returns its exit status instead of throwing or stopping the run. Each file
// gets its own session, so neither its table nor its errors reach the next one.
int CheckFile(const std::string& fileName, bool json) {
    Session session;
    if (!session.Open(fileName)) {
        // Kept in a variable because the errors may be needed twice: the JSON object on standard
        // output holds only the first, or an empty text if there is none, while ReportErrors
        // prints all of them to standard error.
        const std::vector<std::string> errors = session.TakeErrors();
        if (json) {
            std::cout << "{\"file\":" << JsonString(fileName)
                      << ",\"error\":" << JsonString(errors.empty() ? "" : errors.front()) << "}\n";
        }
        return ReportErrors(errors, fileName);
    }
    const TfrmDecisionTable& table = session.Table();
    // Both checks run whatever the other finds, so a contradiction does not hide rules without an
    // action.
    const Findings found{table.FindContradiction(), IncompleteRules(table.sgrActions)};
    if (json) {
        PrintJson(fileName, table, found);
    } else {
        PrintMessages(fileName, found);
    }
    return found.Clean() ? exit_status::Success : exit_status::Findings;
}

} // namespace

int RunCheck(const std::vector<std::string>& arguments) {
    const auto parsed = ParseOrHelp(arguments, {Option{"json", 0, false}}, Help);
    if (!parsed) {
        return exit_status::Success;
    }
    // Without this test an empty list would skip the loop below and report success though nothing
    // was checked.
    if (parsed->Operands().empty()) {
        throw UsageError("name at least one table file");
    }
    int status = exit_status::Success;
    for (const std::string& fileName : parsed->Operands()) {
        // Keeps the most serious status, which relies on Success, Findings and Failure being in
        // rising order: files giving 1, 0 and 2 end in 2. A file that fails does not keep the
        // later ones from being checked.
        status = std::max(status, CheckFile(fileName, parsed->Has("json")));
    }
    return status;
}

} // namespace verilune::cli
