// verilune-cli where its output meets the world: a standard output that cannot be written, a
// reader that goes away, a run killed part way, a table whose texts are not UTF-8, an input that
// is no plan file. It reports what failed, writes nothing it cannot finish, and leaves nothing
// behind that the next run does not remove.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "support/Workbench.h"

namespace verilune::testing_support {
namespace {

const std::string Program = VERILUNE_CLI;

// A table of n conditions whose one action runs where an odd number of conditions hold: no two
// rules merge, and its decision tree tests every condition on every path.
std::string ParityTable(int conditions) {
    const std::size_t rules = std::size_t{1} << conditions;
    std::string text = "<DecisionTable>\r\n<ConditionList>\r\n";
    for (int c = 0; c < conditions; ++c) {
        text += "<ConditionItem>Condition " + std::to_string(c) + "</ConditionItem>\r\n";
    }
    text += "</ConditionList>\r\n<ConditionVars>\r\n";
    for (int c = 0; c < conditions; ++c) {
        text += "<ConditionVar>c" + std::to_string(c) + "</ConditionVar>\r\n";
    }
    text += "</ConditionVars>\r\n<ActionList>\r\n<ActionItem>Odd</ActionItem>\r\n</ActionList>\r\n"
            "<ActionStatements>\r\n<ActionStatement>odd();</ActionStatement>\r\n"
            "</ActionStatements>\r\n<DecisionGrid>\r\n";
    for (int c = 0; c < conditions; ++c) {
        std::string row(rules, 'Y');
        for (std::size_t rule = 0; rule < rules; ++rule) {
            if ((rule >> (conditions - 1 - c)) & 1) {
                row[rule] = 'N';
            }
        }
        text += "<DecisionRow>" + row + "</DecisionRow>\r\n";
    }
    std::string marks(rules, '-');
    for (std::size_t rule = 0; rule < rules; ++rule) {
        if (__builtin_popcountll(rule) % 2 == 1) {
            marks[rule] = 'X';
        }
    }
    return text + "</DecisionGrid>\r\n<ActionGrid>\r\n<ActionRow>" + marks +
           "</ActionRow>\r\n</ActionGrid>\r\n</DecisionTable>\r\n";
}

std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Every command that prints, into a standard output that is full: the failed write is a failure.
TEST(CliStreams, AStandardOutputThatCannotBeWrittenIsAFailure) {
    const std::vector<std::string> commands[] = {
        {"check", "discount.dtf"},
        {"check", "--json", "discount.dtf"},
        {"--help"},
        {"--version"},
        {"check", "--help"},
        {"reduce", "discount.dtf", "-o", "-"},
        {"export", "--html", "discount.dtf", "-o", "-"},
        {"import", "--btt", "discount.btt", "-o", "-"},
        {"generate", "--language", "c", "discount.dtf", "-o", "-"},
        {"analyse", "discount.dtf"},
        {"analyse", "--json", "discount.dtf"},
        {"export", "--dmn", "complete.dtf", "-o", "-"},
        {"export", "--csv", "discount.dtf", "-o", "-"},
        {"export", "--pdf", "discount.dtf", "-o", "-"},
        {"minimize", "discount.dtf", "-o", "-"},
        {"complete", "discount.dtf", "-o", "-"},
    };
    for (const auto& arguments : commands) {
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        TempFolder scratch;
        const ProgramRun run =
            RunProgram(Program, arguments, VERILUNE_TEST_DATA, scratch, {"/dev/full", ""});
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find("Stream write error"), std::string::npos) << run.err;
    }
}

// The issue's own race: a shell loop rewrites the table in place with cat while check reads it.
// Each check reports on one whole version, or says the file changed while it was read.
TEST(CliStreams, ACheckOfAFileRewrittenMeanwhileReportsOnOneWholeVersion) {
    TempFolder scratch;
    const std::string folder = scratch.Path().string();
    WriteBytes(scratch.File("a.dtf"), ParityTable(14));
    WriteBytes(scratch.File("b.dtf"), ParityTable(13));
    std::vector<std::string> quiet;
    for (const char* version : {"a.dtf", "b.dtf"}) {
        WriteBytes(scratch.File("target.dtf"), ReadBytes(scratch.File(version)));
        quiet.push_back(RunProgram(Program, {"check", "target.dtf"}, folder, scratch).out);
    }
    const pid_t writer = StartProgram(
        "/bin/sh", {"-c", "while :; do cat a.dtf > target.dtf; cat b.dtf > target.dtf; done"},
        folder, scratch, {scratch.File("writer-output"), ""});
    std::map<std::string, int> outcomes;
    for (int run = 0; run < 20; ++run) {
        const ProgramRun check = RunProgram(Program, {"check", "target.dtf"}, folder, scratch);
        const bool whole = check.exitStatus == 1 && check.err.empty() &&
                           (check.out == quiet[0] || check.out == quiet[1]);
        ++outcomes[whole ? "one whole version"
                         : std::to_string(check.exitStatus) + " " + check.err];
    }
    ::kill(writer, SIGKILL);
    WaitForProgram(writer);
    const std::string changed = "target.dtf: The file target.dtf changed while it was read.\n";
    for (const auto& [outcome, count] : outcomes) {
        EXPECT_TRUE(outcome == "one whole version" || outcome == "2 " + changed)
            << count << " times " << outcome;
    }
}

class CliLeftovers : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(temporary);
        std::filesystem::create_directory(outputs);
    }

    TempFolder scratch;
    const std::filesystem::path temporary = scratch.Path() / "tmp";
    const std::filesystem::path outputs = scratch.Path() / "out";
};

// A reader that stops after ten bytes ends the run part way through its output, which is then
// nowhere else: no copy waits in a folder of temporary files.
TEST_F(CliLeftovers, AReaderThatGoesAwayLeavesNoCopyOfTheOutput) {
    const std::string table = scratch.File("parity.dtf");
    WriteBytes(table, ParityTable(14));
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    const pid_t child =
        StartProgram(Program, {"reduce", table, "-o", "-"}, scratch.Path().string(), scratch,
                     {"/dev/fd/" + std::to_string(pipeEnds[1]), temporary.string()});
    ::close(pipeEnds[1]);
    char first[10];
    EXPECT_EQ(::read(pipeEnds[0], first, sizeof first), static_cast<ssize_t>(sizeof first));
    ::close(pipeEnds[0]);
    WaitForProgram(child);
    EXPECT_EQ(EntriesOf(temporary), std::vector<std::string>{});
}

// generate killed while it writes leaves no more than the output's own temporary file, which the
// next run to the same output removes; the folder of temporary files stays empty throughout.
TEST_F(CliLeftovers, AKilledGenerateLeavesNothingAfterTheNextRun) {
    const std::string table = scratch.File("parity.dtf");
    WriteBytes(table, ParityTable(16));
    const std::string output = (outputs / "parity.c").string();
    const std::vector<std::string> arguments = {"generate", "--language", "c", table, "-o", output};
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        const pid_t child = StartProgram(Program, arguments, scratch.Path().string(), scratch,
                                         {scratch.File("stdout"), temporary.string()});
        // Killed once it has something on disk, or at once if it never shows anything.
        for (int wait = 0;
             wait < 2000 && EntriesOf(outputs).empty() && EntriesOf(temporary).empty(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(child, signal);
        WaitForProgram(child);
        EXPECT_LE(EntriesOf(outputs).size() + EntriesOf(temporary).size(), 1u);
        EXPECT_EQ(EntriesOf(temporary), std::vector<std::string>{});

        const ProgramRun next = RunProgram(Program, arguments, scratch.Path().string(), scratch,
                                           {"", temporary.string()});
        EXPECT_EQ(next.exitStatus, 0) << next.err;
        EXPECT_EQ(EntriesOf(outputs), std::vector<std::string>{"parity.c"});
        EXPECT_EQ(EntriesOf(temporary), std::vector<std::string>{});
        std::filesystem::remove(output);
    }
}

// The texts of a table are Windows-1252; a message that shows one is UTF-8 on the terminal, as
// the file's name given on the command line is left as it was given.
TEST(CliStreams, AMessageShowsTheTablesTextsAsUtf8) {
    TempFolder scratch;
    std::string text = TableFileText("Condition", "X-");
    text.replace(text.find("<ConditionVar>var"), 17, "<ConditionVar>\xE9t\xE9");
    WriteBytes(scratch.File("caf\xC3\xA9.dtf"), text);
    const ProgramRun run =
        RunProgram(Program, {"generate", "--language", "c", "caf\xC3\xA9.dtf", "-o", "out.c"},
                   scratch.Path().string(), scratch);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err.rfind("caf\xC3\xA9.dtf: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\"\xC3\xA9t\xC3\xA9\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\xE9t"), std::string::npos) << run.err;
}

// A file that holds no plan line is no plan file: the import refuses it as Open refuses a file
// without table tags, an empty plan with the list error, and writes nothing.
TEST(CliStreams, AnInputThatIsNoPlanIsRefusedAndNothingWritten) {
    TempFolder scratch;
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"empty.btt", "", "List index out of bounds (1)"},
        {"one-line.btt", "Corvale plan\r\n", "List index out of bounds (1)"},
        {"garbage.btt", "\x89PNG\r\n\x1a\nIHDR", "Cannot open file garbage.btt."},
        {"table.btt", TableFileText("A", "X-"), "Cannot open file table.btt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(scratch.File(c.name), c.bytes);
        const ProgramRun run = RunProgram(Program, {"import", "--btt", c.name, "-o", "out.dtf"},
                                          scratch.Path().string(), scratch);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.err, std::string(c.name) + ": " + c.error + "\n");
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "out.dtf"));
    }
}

// The largest plan the cell budget takes at 20 conditions, near enough: 250 action rows of a
// million marks each. The table file its import writes is larger than any plan file may be, and
// opens all the same: what Verilune writes it can read.
TEST(CliMillionRules, TheTableFileOfTheLargestPlanOpens) {
    TempFolder scratch;
    constexpr int Conditions = 20;
    constexpr int Actions = 250;
    {
        std::ofstream plan(scratch.File("large.btt"), std::ios::binary);
        plan << "Corvale plan\r\n";
        for (int c = 0; c < Conditions; ++c) {
            plan << "CO_C" << c << "_\r\n";
        }
        for (int a = 0; a < Actions; ++a) {
            plan << "AC_A" << a << "_\r\n";
        }
        const std::string marks(std::size_t{1} << Conditions, 'X');
        for (int a = 0; a < Actions; ++a) {
            plan << "TB_" << marks << "_\r\n";
        }
    }
    const ProgramRun import =
        RunProgram(Program, {"import", "--btt", "large.btt", "-o", "large.dtf"},
                   scratch.Path().string(), scratch);
    ASSERT_EQ(import.exitStatus, 0) << import.err;
    std::filesystem::remove(scratch.Path() / "large.btt");
    EXPECT_GT(std::filesystem::file_size(scratch.Path() / "large.dtf"), std::uintmax_t{256} << 20);

    const ProgramRun check =
        RunProgram(Program, {"check", "large.dtf"}, scratch.Path().string(), scratch);
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(check.out, "large.dtf: Decision table is OK\n");
    EXPECT_EQ(check.exitStatus, 0);
}

} // namespace
} // namespace verilune::testing_support
