// verilune-cli as a build runs it: exit status, standard output and standard error for each
// command line, and the output a failed command leaves.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "support/TestFiles.h"

namespace verilune::testing_support {
namespace {

// Runs the built program as a separate process for each row of a table of command lines, and holds
// what comes back against the exit status and the two streams the row states. A row travels from
// CliCases through the parameterized test to RunInData, which starts the program in the fixture
// folder with a scratch folder made for that run. One further test stands apart from the table,
// because it has to look at a file on disk after the run instead of at the streams. The tests
// share no changing state, only the constants here, so they can run singly or in any order.
const std::string Program = VERILUNE_CLI;

// The fixture folder is the working directory, so a row can name "discount.dtf" bare and expect
// the same bare name at the start of each message, with no path of the machine in it. A relative
// output path would therefore land among the fixtures: rows that give -o use "-" or a folder that
// does not exist.
ProgramRun RunInData(const std::vector<std::string>& arguments, const TempFolder& scratch) {
    return RunProgram(Program, arguments, VERILUNE_TEST_DATA, scratch);
}

// One command line, run in the fixture folder, and all it should give. With outIsPrefix the
// standard output need only begin with out (for the help texts, whose wording is their own).
struct CliCase {
    // Labels the row in the test's name and in failure output; it plays no part in the command
    // line.
    const char* name;
    // One element for each argument, without the program's own name. An empty list is a run with
    // no arguments at all, as in NoCommand.
    std::vector<std::string> arguments;
    // In these rows 0 is success, 1 a finding of check or analyse, 2 a file or table the command
    // could not work with, and 64 a command line it does not accept. With several files the
    // failure outweighs the finding: complete.dtf, missing.dtf and discount.dtf together give 2,
    // although discount.dtf alone gives 1 and is still reported.
    int exitStatus;
    // Line ends count: messages end in \n, while table files have \r\n.
    std::string out;
    // Compared whole even where outIsPrefix is set, so a reworded notice of minimize, complete or
    // import must be changed here too.
    std::string err;
    // Kept last with a default so that most rows can stop after err. A row that sets it to true
    // needs a non-empty out, since an empty prefix matches whatever was printed.
    bool outIsPrefix = false;
};

// GoogleTest prints a parameter through this operator when a test fails; without it the report
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& stream, const CliCase& cliCase) {
    return stream << cliCase.name;
}

// Ends the standard error of the rows with exit status 64, and of no others. It has to stand
// before CliCases, whose initializers append it while the globals of this file are being built
// from top to bottom.
const std::string Usage = "Try 'verilune-cli --help' for more information.\n";

// Several rows share a fixture, so editing one fixture can change the results of many. The
// commands also judge differently: overlap-gap.dtf passes check with 0 but fails analyse with 1,
// while discount.dtf fails check with 1 and only draws warnings from analyse, which ends with 0.
// Rules and columns count from 0. For discount.dtf, analyse names the mergeable pairs 0-1 and 1,3;
// both need rule 1, so only one pair can merge without overlap, and minimize saves 1 of 4 rules.
const CliCase CliCases[] = {
    {"ConsistentAndComplete",
     {"check", "complete.dtf"},
     0,
     "complete.dtf: Decision table is OK\n",
     ""},
    {"Contradiction",
     {"check", "contradiction.dtf"},
     1,
     "contradiction.dtf: The table is not consistent, columns 0 and 1 are an impossible "
     "combination\n",
     ""},
    {"Incomplete",
     {"check", "discount.dtf"},
     1,
     "discount.dtf: Decision table is OK\ndiscount.dtf: Table is not complete, check columns 2\n",
     ""},
    {"CheckPassesAnAmbiguousTable",
     {"check", "overlap-gap.dtf"},
     0,
     "overlap-gap.dtf: Decision table is OK\n",
     ""},
    {"AnalyseFindsTheOverlapAndTheGap",
     {"analyse", "overlap-gap.dtf"},
     1,
     "overlap-gap.dtf: overlap with different actions (rules 0-1): The rules match a common "
     "case with different actions: the table is ambiguous, and code is not generated from it.\n"
     "overlap-gap.dtf: gap: No rule covers the cases NN (conditions from the first down).\n",
     ""},
    {"AnalyseJson",
     {"analyse", "--json", "reduced.dtf"},
     0,
     "{\"file\":\"reduced.dtf\",\"conditions\":2,\"rules\":3,\"findings\":[{\"kind\":\"rule "
     "without a mark\",\"rules\":[[1,1]],\"text\":\"The rule marks no action.\"}]}\n",
     ""},
    {"AnalyseOnlyWarns",
     {"analyse", "discount.dtf"},
     0,
     "discount.dtf: rule without a mark (rule 2): The rule marks no action.\n"
     "discount.dtf: mergeable pair (rules 0-1): The rules differ in one condition and take the "
     "same actions: Reduce merges them.\n"
     "discount.dtf: mergeable pair (rules 1,3): The rules differ in one condition and take the "
     "same actions: Reduce merges them.\n",
     ""},
    {"MinimizeTellsWhatIsProven",
     {"minimize", "discount.dtf", "-o", "-"},
     0,
     "<DecisionTable>\r\n",
     "discount.dtf: Minimize saved 1 of 4 rules. No exclusive table (rules that never overlap) "
     "with fewer rules takes the same actions.\n",
     true},
    {"MinimizeRefusesAnAmbiguousTable",
     {"minimize", "overlap-gap.dtf", "-o", "-"},
     2,
     "",
     "overlap-gap.dtf: Cannot minimize: rules 0 and 1 apply to the same case but take different "
     "actions.\n"},
    {"MinimizeTimeLimitIsSeconds",
     {"minimize", "--time-limit", "soon", "discount.dtf", "-o", "-"},
     64,
     "",
     "verilune-cli: --time-limit needs a number of seconds from 0 to 86400, not 'soon'\n" + Usage},
    {"GenerateFormIsTreeOrTable",
     {"generate", "--language", "c", "--form", "switch", "discount.dtf", "-o", "-"},
     64,
     "",
     "verilune-cli: --form needs tree or table, not 'switch'\n" + Usage},
    {"CompleteAddsTheGapRules",
     {"complete", "overlap-gap.dtf", "-o", "-"},
     0,
     "<DecisionTable>\r\n",
     "overlap-gap.dtf: Added 1 rule.\n",
     true},
    {"CompleteTellsACompleteTable",
     {"complete", "reduced.dtf", "-o", "-"},
     0,
     "<DecisionTable>\r\n",
     "reduced.dtf: The table is complete.\n",
     true},
    {"MissingFile",
     {"check", "missing.dtf"},
     2,
     "",
     "missing.dtf: Cannot open file missing.dtf.\n"},
    {"UnreadableFile", {"check", "hostile"}, 2, "", "hostile: Cannot open file hostile.\n"},
    {"TooManyConditions",
     {"check", "hostile/21-conditions.dtf"},
     2,
     "",
     "hostile/21-conditions.dtf: A decision table can have at most 20 conditions.\n"},
    {"MixedFilesFindingsAndError",
     {"check", "complete.dtf", "missing.dtf", "discount.dtf"},
     2,
     "complete.dtf: Decision table is OK\ndiscount.dtf: Decision table is OK\n"
     "discount.dtf: Table is not complete, check columns 2\n",
     "missing.dtf: Cannot open file missing.dtf.\n"},
    {"MixedFilesFindings",
     {"check", "complete.dtf", "contradiction.dtf"},
     1,
     "complete.dtf: Decision table is OK\ncontradiction.dtf: The table is not consistent, "
     "columns 0 and 1 are an impossible combination\n",
     ""},
    {"AllClean",
     {"check", "complete.dtf", "complete.dtf"},
     0,
     "complete.dtf: Decision table is OK\ncomplete.dtf: Decision table is OK\n",
     ""},
    {"FileNamedAfterDoubleDash",
     {"check", "--", "--json"},
     2,
     "",
     "--json: Cannot open file --json.\n"},
    {"JsonOfUnreadable",
     {"check", "--json", "missing.dtf"},
     2,
     "{\"file\":\"missing.dtf\",\"error\":\"Cannot open file missing.dtf.\"}\n",
     "missing.dtf: Cannot open file missing.dtf.\n"},
    {"ReduceUnreadableWritesNothing",
     {"reduce", "missing.dtf", "-o", "-"},
     2,
     "",
     "missing.dtf: Cannot open file missing.dtf.\n"},
    {"ExportIntoMissingFolder",
     {"export", "--html", "discount.dtf", "-o", "no-such-folder/discount.html"},
     2,
     "",
     "no-such-folder/discount.html: Cannot create file no-such-folder/discount.html.\n"},
    {"ImportOfMissingPlan",
     {"import", "--btt", "missing.btt", "-o", "-"},
     2,
     "",
     "missing.btt: Cannot open file missing.btt.\n"},
    // A table the generator refuses is a failed command, as an unreadable one is: exit status 2
    // and the refusal on standard error after the table file's name, nothing written.
    {"GenerateRefusesConditionWithoutVariable",
     {"generate", "--language", "c", "blank-lines.dtf", "-o", "-"},
     2,
     "",
     "blank-lines.dtf: The condition line 1 (\"A\") has no variable.\n"},
    {"GenerateRefusesAmbiguousTable",
     {"generate", "--language", "python", "wrong-case.dtf", "-o", "-"},
     2,
     "",
     "wrong-case.dtf: Rules 2 and 3 match a common input with different actions; code "
     "generated from them would depend on their order.\n"},
    {"GenerateUnreadable",
     {"generate", "-l", "java", "missing.dtf", "-o", "-"},
     2,
     "",
     "missing.dtf: Cannot open file missing.dtf.\n"},
    {"GenerateIntoMissingFolder",
     {"generate", "--language=javascript", "discount.dtf", "-o", "no-such-folder/discount.js"},
     2,
     "",
     "no-such-folder/discount.js: Cannot create file no-such-folder/discount.js.\n"},
    {"Version", {"--version"}, 0, "verilune-cli " VERILUNE_VERSION "\n", ""},
    {"Help", {"--help"}, 0, "Usage: verilune-cli COMMAND", "", true},
    {"CheckHelp", {"check", "--help"}, 0, "Usage: verilune-cli check", "", true},
    {"ReduceHelp", {"reduce", "-h"}, 0, "Usage: verilune-cli reduce", "", true},
    {"ExportHelp", {"export", "--help"}, 0, "Usage: verilune-cli export", "", true},
    {"ImportHelp", {"import", "--help"}, 0, "Usage: verilune-cli import", "", true},
    {"GenerateHelp", {"generate", "--help"}, 0, "Usage: verilune-cli generate", "", true},
    {"NoCommand",
     {},
     64,
     "",
     "verilune-cli: name a command: check, reduce, export, import, generate, analyse, minimize "
     "or complete\n" +
         Usage},
    {"UnknownCommand", {"lint", "a.dtf"}, 64, "", "verilune-cli: unknown command 'lint'\n" + Usage},
    {"CheckWithoutFiles",
     {"check"},
     64,
     "",
     "verilune-cli: name at least one table file\n" + Usage},
    {"UnknownOption",
     {"check", "--jsn", "a.dtf"},
     64,
     "",
     "verilune-cli: unknown option '--jsn'\n" + Usage},
    {"ReduceWithoutOutput",
     {"reduce", "discount.dtf"},
     64,
     "",
     "verilune-cli: name the output file with -o (\"-o -\" for standard output)\n" + Usage},
    {"ReduceBadPasses",
     {"reduce", "--passes", "two", "discount.dtf", "-o", "-"},
     64,
     "",
     "verilune-cli: --passes needs a whole number of 0 or more, not 'two'\n" + Usage},
    {"ReducePassesAndAll",
     {"reduce", "--passes=2", "--all", "discount.dtf", "-o", "-"},
     64,
     "",
     "verilune-cli: give either --passes or --all\n" + Usage},
    {"ExportWithoutFormat",
     {"export", "discount.dtf", "-o", "-"},
     64,
     "",
     "verilune-cli: choose one format: --html, --dmn, --csv, --pdf\n" + Usage},
    {"ImportTwoFormats",
     {"import", "--dmn", "--csv", "a.dmn", "-o", "-"},
     64,
     "",
     "verilune-cli: choose one format: --btt, --dmn, --csv\n" + Usage},
    {"DecisionWithoutDmn",
     {"import", "--csv", "--decision", "A", "a.csv", "-o", "-"},
     64,
     "",
     "verilune-cli: --decision goes with --dmn\n" + Usage},
    {"SeveralDecisionTables",
     {"import", "--dmn", "exchange/two-tables.dmn", "-o", "-"},
     2,
     "",
     "exchange/two-tables.dmn: The file holds several decision tables (\"Approve\", \"Review\"); "
     "name one with --decision.\n"},
    {"FirstHitRulesMadeExclusive",
     {"import", "--dmn", "exchange/first-policy.dmn", "-o", "-"},
     0,
     "<DecisionTable>\r\n",
     "exchange/first-policy.dmn: The file's hit policy is FIRST: where its rules overlap, their "
     "order decides. A Verilune table's rules exclude each other, so each input was given the "
     "actions of the first rule it matches, and the 3 rules became 3 exclusive rules that take "
     "the same actions on every input (Minimize's cover).\n",
     true},
    {"AmbiguousTableToDmn",
     {"export", "--dmn", "exchange/ambiguous.dtf", "-o", "-"},
     2,
     "",
     "exchange/ambiguous.dtf: Rules 0 and 1 match a common input with different actions; code "
     "generated from them would depend on their order.\n"},
    {"GenerateWithoutLanguage",
     {"generate", "discount.dtf", "-o", "-"},
     64,
     "",
     "verilune-cli: choose the language with --language: c, java, python, javascript\n" + Usage},
    {"GenerateUnknownLanguage",
     {"generate", "--language", "cobol", "discount.dtf", "-o", "-"},
     64,
     "",
     "verilune-cli: --language needs one of c, java, python, javascript, not 'cobol'\n" + Usage},
    {"OutputMissingValue",
     {"import", "--btt", "discount.btt", "-o"},
     64,
     "",
     "verilune-cli: option '-o' needs a value\n" + Usage},
};

class CliCaseTest : public testing::TestWithParam<CliCase> {};

// The checks are EXPECT and not ASSERT, so a failing row shows its status, output and error text
// together; a wrong status is often explained by the error text.
TEST_P(CliCaseTest, ExitStatusAndOutput) {
    const CliCase& expected = GetParam();
    TempFolder scratch;
    const ProgramRun run = RunInData(expected.arguments, scratch);
    EXPECT_EQ(run.exitStatus, expected.exitStatus);
    if (expected.outIsPrefix) {
        // substr cuts at the end of a shorter string instead of throwing. If the run printed
        // nothing, "" is compared with the 17 bytes of "<DecisionTable>\r\n" and the row fails as
        // it should.
        EXPECT_EQ(run.out.substr(0, expected.out.size()), expected.out);
    } else {
        // An empty out demands silence here, which is how the rows for refused commands with "-o
        // -" show that no part of a table was printed before the failure.
        EXPECT_EQ(run.out, expected.out);
    }
    EXPECT_EQ(run.err, expected.err);
}

// ValuesIn makes a test of every element of CliCases, so a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Cases, CliCaseTest, testing::ValuesIn(CliCases),
                         [](const testing::TestParamInfo<CliCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // suffix and wants it unique within the suite, so a row's name must
                             // keep to both.
                             return std::string(info.param.name);
                         });

// A command that fails leaves the file it was to replace as it was.
TEST(CliOutputTest, FailedCommandLeavesTheOldOutput) {
    // The two fail at different stages: reduce cannot open its input, while generate reads its
    // table and then refuses it for a condition without a variable. The output option is left off
    // because its path differs for each run.
    const std::vector<std::string> failingCommands[] = {
        {"reduce", DataFile("missing.dtf")},
        {"generate", "--language", "c", DataFile("blank-lines.dtf")},
    };
    // Taken by value, since the array is const and the loop appends to its own copy.
    for (std::vector<std::string> arguments : failingCommands) {
        TempFolder scratch;
        const std::string output = scratch.File("kept");
        // The file must exist before the run, with bytes neither command would write, so that a
        // truncated or replaced output shows up afterwards.
        WriteBytes(output, "old bytes");
        arguments.insert(arguments.end(), {"-o", output});
        const ProgramRun run = RunProgram(Program, arguments, VERILUNE_TEST_DATA, scratch);
        // Pins the kind of failure: with 0 or 64 the command would have succeeded or been turned
        // away at its arguments, and the unchanged file would prove nothing about a failure during
        // the work.
        EXPECT_EQ(run.exitStatus, 2) << arguments.front();
        EXPECT_EQ(ReadBytes(output), "old bytes") << arguments.front();
    }
}

} // namespace
} // namespace verilune::testing_support
