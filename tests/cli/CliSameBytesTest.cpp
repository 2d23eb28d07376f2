// verilune-cli against the menu commands: the same input gives the same bytes, written to a file
// and to standard output alike.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "support/Workbench.h"

namespace verilune::testing_support {
namespace {

const std::string Program = VERILUNE_CLI;

// The menu commands on a freshly started program, against the command line on the same input:
// the files must be the same bytes, written to a file and to standard output alike.
struct SameBytesCase {
    const char* name;
    const char* input;
    std::vector<std::string> options; // the command and its options, before FILE
    void (*menu)(Workbench& program, const std::string& input, const std::string& output);
};

std::ostream& operator<<(std::ostream& stream, const SameBytesCase& sameCase) {
    return stream << sameCase.name;
}

void OpenThen(Workbench& program, const std::string& input) {
    program.platform.ChooseInOpenDialog(input);
    ASSERT_TRUE(program.Click(&TfrmDecisionTableMain::Open1Click));
}

void SaveAs(Workbench& program, const std::string& output) {
    program.platform.ChooseInSaveDialog(output);
    ASSERT_TRUE(program.Click(&TfrmDecisionTableMain::Saveas1Click));
}

template <int Passes>
void MenuReduce(Workbench& program, const std::string& input, const std::string& output) {
    OpenThen(program, input);
    for (int pass = 0; pass < Passes; ++pass) {
        ASSERT_TRUE(program.Click(&TfrmDecisionTableMain::Reduce1Click));
    }
    SaveAs(program, output);
}

// One of Edit, Export's entries.
template <void (TfrmDecisionTableMain::*Entry)()>
void MenuExport(Workbench& program, const std::string& input, const std::string& output) {
    OpenThen(program, input);
    program.platform.ChooseInSaveDialog(output);
    ASSERT_TRUE(program.Click(Entry));
}
constexpr auto ToHtml = MenuExport<&TfrmDecisionTableMain::tohtml1Click>;

// Edit, Export, to the language of that name.
template <const char* Language>
void MenuCodeExport(Workbench& program, const std::string& input, const std::string& output) {
    OpenThen(program, input);
    program.platform.ChooseInSaveDialog(output);
    ASSERT_TRUE(program.ExportTo(Language));
}
constexpr char C[] = "C";
constexpr char Java[] = "Java";
constexpr char Python[] = "Python";
constexpr char JavaScript[] = "JavaScript";
constexpr auto ToJava = MenuCodeExport<Java>;

// One of Edit, Import's entries, then Save as.
template <void (TfrmDecisionTableMain::*Entry)()>
void MenuImportFrom(Workbench& program, const std::string& input, const std::string& output) {
    program.platform.ChooseInOpenDialog(input);
    ASSERT_TRUE(program.Click(Entry));
    SaveAs(program, output);
}
constexpr auto MenuImport = MenuImportFrom<&TfrmDecisionTableMain::fromcorvale1Click>;

const SameBytesCase SameBytesCases[] = {
    {"ReduceOnePass", "discount.dtf", {"reduce"}, MenuReduce<1>},
    {"ReduceTwoPasses", "complete.dtf", {"reduce", "--passes", "2"}, MenuReduce<2>},
    // Three passes bring two conditions to one rule; a fourth would merge nothing.
    {"ReduceAll", "complete.dtf", {"reduce", "--all"}, MenuReduce<3>},
    {"ReduceReduced", "reduced.dtf", {"reduce", "--all"}, MenuReduce<2>},
    {"ReduceSurplus", "surplus.dtf", {"reduce"}, MenuReduce<1>},
    {"ReduceContradiction", "contradiction.dtf", {"reduce"}, MenuReduce<1>},
    {"ExportDiscount", "discount.dtf", {"export", "--html"}, ToHtml},
    {"ExportDecorated", "discount-decorated.dtf", {"export", "--html"}, ToHtml},
    {"ExportSurplus", "surplus.dtf", {"export", "--html"}, ToHtml},
    {"ImportDiscount", "discount.btt", {"import", "--btt"}, MenuImport},
    {"ImportShortPayloads", "short-payloads.btt", {"import", "--btt"}, MenuImport},
    {"ImportActionsFirst", "actions-first.btt", {"import", "--btt"}, MenuImport},
    {"ImportNoConditions", "no-conditions.btt", {"import", "--btt"}, MenuImport},
    {"ExportDmn",
     "discount.dtf",
     {"export", "--dmn"},
     MenuExport<&TfrmDecisionTableMain::toDMN1Click>},
    {"ExportDmnReduced",
     "reduced.dtf",
     {"export", "--dmn"},
     MenuExport<&TfrmDecisionTableMain::toDMN1Click>},
    {"ExportCsv",
     "discount-decorated.dtf",
     {"export", "--csv"},
     MenuExport<&TfrmDecisionTableMain::toCSV1Click>},
    {"ImportDmn",
     "exchange/discount.dmn",
     {"import", "--dmn"},
     MenuImportFrom<&TfrmDecisionTableMain::fromDMN1Click>},
    {"ImportCsv",
     "exchange/discount.csv",
     {"import", "--csv"},
     MenuImportFrom<&TfrmDecisionTableMain::fromCSV1Click>},
    // The output files' names are no identifiers, so Java's class takes its fallback name in
    // both, as it does on standard output.
    {"GenerateC", "discount.dtf", {"generate", "--language", "c"}, MenuCodeExport<C>},
    {"GenerateJava", "discount-decorated.dtf", {"generate", "--language", "java"}, ToJava},
    {"GeneratePython", "reduced.dtf", {"generate", "--language", "Python"}, MenuCodeExport<Python>},
    {"GenerateJavaScript",
     "complete.dtf",
     {"generate", "-l", "javascript"},
     MenuCodeExport<JavaScript>},
};

class SameBytesTest : public Workbench, public testing::WithParamInterface<SameBytesCase> {};

TEST_P(SameBytesTest, AsTheMenuCommandWrites) {
    const SameBytesCase& sameCase = GetParam();
    const std::string input = DataFile(sameCase.input);
    const std::string menuOutput = folder.File("menu-output");
    sameCase.menu(*this, input, menuOutput);
    ASSERT_TRUE(platform.errors.empty());
    const std::string expected = ReadBytes(menuOutput);
    ASSERT_FALSE(expected.empty());

    std::vector<std::string> arguments = sameCase.options;
    arguments.insert(arguments.end(), {input, "-o", folder.File("cli-output")});
    const ProgramRun toFile = RunProgram(Program, arguments, folder.Path().string(), folder);
    EXPECT_EQ(toFile.exitStatus, 0) << toFile.err;
    EXPECT_EQ(ReadBytes(folder.File("cli-output")), expected);

    arguments.back() = "-";
    const ProgramRun toStandardOutput =
        RunProgram(Program, arguments, folder.Path().string(), folder);
    EXPECT_EQ(toStandardOutput.exitStatus, 0) << toStandardOutput.err;
    EXPECT_EQ(toStandardOutput.out, expected);
    EXPECT_EQ(toStandardOutput.err, "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SameBytesTest, testing::ValuesIn(SameBytesCases),
                         [](const testing::TestParamInfo<SameBytesCase>& info) {
                             return std::string(info.param.name);
                         });

// Java's public class takes the name of its file, as the menu command names it.
using GenerateTest = Workbench;
TEST_F(GenerateTest, JavaClassIsNamedAfterTheOutputFile) {
    const std::string input = DataFile("discount.dtf");
    std::filesystem::create_directory(folder.Path() / "menu");
    std::filesystem::create_directory(folder.Path() / "cli");
    ToJava(*this, input, folder.File("menu/Discount.java"));
    const std::string expected = ReadBytes(folder.File("menu/Discount.java"));
    EXPECT_NE(expected.find("public final class Discount {"), std::string::npos) << expected;

    const ProgramRun run =
        RunProgram(Program, {"generate", "--language", "java", input, "-o", "cli/Discount.java"},
                   folder.Path().string(), folder);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder.File("cli/Discount.java")), expected);
}

} // namespace
} // namespace verilune::testing_support
