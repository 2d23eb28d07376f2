// A Cancel of an export, at whatever point of the writing it comes, writes nothing: the old file
// stays whole, no temporary is left, and the document and its history stay as they were. Not
// stopped, the watched writer writes exactly what the command line's unwatched one does. A Cancel
// of the code export's tree build, before the save dialog, asks nothing and writes nothing.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "CancelChecks.h"
#include "codegen/CodeGenerator.h"
#include "codegen/Evaluation.h"
#include "codegen/RuleSet.h"
#include "codegen/dmn/DmnExport.h"
#include "support/CodegenTables.h"
#include "support/Workbench.h"
#include "table/exchange/CsvTable.h"
#include "table/history/DocumentHistory.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;
using testing_support::CountingProgress;
using testing_support::DocumentText;
using testing_support::FolderContents;
using testing_support::ReadBytes;
using testing_support::Workbench;
using testing_support::WriteBytes;
using Main = TfrmDecisionTableMain;

// A writer of an export: the table, the table file's name, the file to write, and the progress
// that watches it; without one, the writer as the command line calls it.
using Writer = std::function<void(const TfrmDecisionTable&, const std::string&, const std::string&,
                                  WorkProgress*)>;

Writer CodeExport(const char* language, CodeForm form) {
    return [language, form](const TfrmDecisionTable& table, const std::string& tableFile,
                            const std::string& out, WorkProgress* progress) {
        const CodeGeneration generation(table, *FindLanguage(language), TreeOptions{}, form);
        if (progress == nullptr) {
            generation.WriteFile(tableFile, out, out);
        } else {
            generation.WriteFile(tableFile, out, out, *progress);
        }
    };
}

struct ExportCase {
    const char* name;
    const char* extension;
    std::function<void(Workbench&)> command; // the menu entry, its save dialog scripted
    int filterIndex;
    Writer write;
};

const ExportCase Exports[] = {
    {"Html", "html", [](Workbench& bench) { bench.Click(&Main::tohtml1Click); }, 0,
     [](const TfrmDecisionTable& table, const std::string&, const std::string& out,
        WorkProgress* progress) {
         progress != nullptr ? table.ExportHtml(out, *progress) : table.ExportHtml(out);
     }},
    // The save dialog's third and fourth file types: the tree and the lookup table.
    {"CTree", "c", [](Workbench& bench) { bench.ExportTo("C"); }, 3,
     CodeExport("C", CodeForm::Tree)},
    {"CLookupTable", "c", [](Workbench& bench) { bench.ExportTo("C"); }, 4,
     CodeExport("C", CodeForm::Table)},
    {"Java", "java", [](Workbench& bench) { bench.ExportTo("Java"); }, 1,
     CodeExport("Java", CodeForm::Automatic)},
    {"Dmn", "dmn", [](Workbench& bench) { bench.Click(&Main::toDMN1Click); }, 0,
     [](const TfrmDecisionTable& table, const std::string& tableFile, const std::string& out,
        WorkProgress* progress) {
         progress != nullptr ? ExportDmn(table, tableFile, out, *progress)
                             : ExportDmn(table, tableFile, out);
     }},
    {"Csv", "csv", [](Workbench& bench) { bench.Click(&Main::toCSV1Click); }, 0,
     [](const TfrmDecisionTable& table, const std::string&, const std::string& out,
        WorkProgress* progress) {
         progress != nullptr ? ExportCsv(table, out, *progress) : ExportCsv(table, out);
     }},
};

// Where among the writer's checks for a stop the user clicks Cancel.
enum class StopPoint { First, Second, Middle, Last, AfterTheLast };

int CheckFor(StopPoint point, int checks) {
    switch (point) {
    case StopPoint::First:
        return 1;
    case StopPoint::Second:
        return 2;
    case StopPoint::Middle:
        return checks / 2;
    case StopPoint::Last:
        return checks;
    case StopPoint::AfterTheLast:
        break;
    }
    return checks + 1;
}

// Each fraction told is larger than the one before and the last is the whole: the steps were
// counted right, neither too many (the bar would stop short) nor too few (it would stand full).
void ExpectFractionsRiseToTheWhole(const std::vector<double>& fractions) {
    ASSERT_FALSE(fractions.empty());
    for (std::size_t i = 1; i < fractions.size(); ++i) {
        EXPECT_LT(fractions[i - 1], fractions[i]) << "at " << i;
    }
    EXPECT_GT(fractions.front(), 0.0);
    EXPECT_EQ(fractions.back(), 1.0);
}

// The cases of Exports and where their Cancel comes.
using ExportAndPoint = std::tuple<int, StopPoint>;

class ExportCancelBench : public Workbench {
protected:
    // A full table of six conditions, 64 rules and three actions, saved, then changed once.
    void SetUp() override {
        std::vector<std::string> conditions(6);
        std::vector<std::string> actions(3);
        for (int rule = 0; rule < 64; ++rule) {
            for (int row = 0; row < 6; ++row) {
                conditions[static_cast<std::size_t>(row)] += ((rule >> (5 - row)) & 1) ? 'N' : 'Y';
            }
            actions[0] += (rule & 1) != 0 ? 'X' : '-';
            actions[1] += (rule & 2) != 0 ? 'X' : '-';
            actions[2] += rule % 3 == 0 ? 'X' : '-';
        }
        CodegenDocument document;
        document.Set(conditions, actions);
        const std::string tableFile = folder.File("plan.dtf");
        document.table.SaveTable(tableFile);
        platform.ChooseInOpenDialog(tableFile);
        Click(&Main::Open1Click);
        Table().sgrActions.SetCurrent(0, 0);
        Run([this] { Table().sgrActionsKeyPress('X'); });
        ASSERT_TRUE(Table().Modified());
        for (const char* sub : {"exports", "unwatched", "watched"}) {
            std::filesystem::create_directory(folder.Path() / sub);
        }
        document_ = DocumentText(Table());
        undoCaption_ = History().UndoCaption();
    }

    void ExpectDocumentAsBefore() {
        EXPECT_EQ(DocumentText(Table()), document_);
        EXPECT_TRUE(Table().Modified());
        EXPECT_EQ(History().UndoCaption(), undoCaption_);
        EXPECT_EQ(Main().CurrentFileName, folder.File("plan.dtf"));
        EXPECT_TRUE(platform.errors.empty());
        EXPECT_TRUE(platform.messages.empty());
    }

    std::string document_;
    std::string undoCaption_;
};

class ExportCancelAt : public ExportCancelBench,
                       public testing::WithParamInterface<ExportAndPoint> {
protected:
    const ExportCase& Export() const { return Exports[std::get<0>(GetParam())]; }
    StopPoint Point() const { return std::get<1>(GetParam()); }
    // Files of one name in each folder: Java names the class after the file.
    std::string FileIn(const char* sub, const char* stem) const {
        return folder.File(std::string(sub) + "/" + stem + "." + Export().extension);
    }

    // The checks for a stop each stoppable work of the command makes, not stopped: the command
    // run once to a file of its own, which holds what the command line writes.
    std::deque<int> ChecksOfTheCommand() {
        std::filesystem::create_directory(folder.Path() / "counted");
        const std::string counted = FileIn("counted", "old");
        RunExport(counted);
        const std::string unwatched = FileIn("unwatched", "old");
        Export().write(Table(), Main().CurrentFileName, unwatched, nullptr);
        EXPECT_EQ(ReadBytes(counted), ReadBytes(unwatched));
        ExpectDocumentAsBefore();
        return platform.stoppableChecks;
    }

    // The export, its works counted anew for stopInWork; with a file name, the one the save
    // dialog chooses.
    void RunExport(const std::optional<std::string>& file) {
        platform.stoppableChecks.clear();
        if (file) {
            platform.ChooseInSaveDialog(*file, Export().filterIndex);
        }
        Export().command(*this);
    }
};

class CancelExport : public ExportCancelAt {};

TEST_P(CancelExport, WritesNothingAndLeavesTheOldFileWhole) {
    const std::string tableFile = Main().CurrentFileName;
    const std::string unwatched = FileIn("unwatched", "old");
    Export().write(Table(), tableFile, unwatched, nullptr);
    const std::string watched = FileIn("watched", "old");
    CountingProgress counting;
    Export().write(Table(), tableFile, watched, &counting);
    ASSERT_EQ(ReadBytes(watched), ReadBytes(unwatched));
    ExpectFractionsRiseToTheWhole(counting.fractions);
    ASSERT_GE(counting.checks, 4);
    const int stopAt = CheckFor(Point(), counting.checks);
    const bool stopped = stopAt <= counting.checks;
    // The writer's checks are the last work's last: the code export builds its tree first, and
    // the other form's tree in the write's work before it writes.
    const std::deque<int> works = ChecksOfTheCommand();
    ASSERT_FALSE(works.empty());
    const int before = works.back() - counting.checks;
    ASSERT_GE(before, 0);
    platform.stopInWork = static_cast<int>(works.size());

    const std::string old = FileIn("exports", "old");
    WriteBytes(old, "the old file\r\n");
    const std::vector<std::string> contents = FolderContents(folder.Path() / "exports");
    platform.stopAtCheck = before + stopAt;
    RunExport(old);
    ExpectDocumentAsBefore();
    if (stopped) {
        EXPECT_EQ(ReadBytes(old), "the old file\r\n");
        EXPECT_EQ(FolderContents(folder.Path() / "exports"), contents);
    } else {
        EXPECT_EQ(ReadBytes(old), ReadBytes(unwatched));
    }

    // A new name is not taken.
    const std::string fresh = FileIn("exports", "fresh");
    RunExport(fresh);
    ExpectDocumentAsBefore();
    EXPECT_EQ(std::filesystem::exists(fresh), !stopped);
    EXPECT_TRUE(platform.AllAnswersUsed());
}

std::string CaseName(const testing::TestParamInfo<ExportAndPoint>& info) {
    const char* const points[] = {"First", "Second", "Middle", "Last", "AfterTheLast"};
    return std::string(Exports[std::get<0>(info.param)].name) + "_" +
           points[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(AtEveryPoint, CancelExport,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(Exports))),
                                          testing::Values(StopPoint::First, StopPoint::Second,
                                                          StopPoint::Middle, StopPoint::Last,
                                                          StopPoint::AfterTheLast)),
                         CaseName);

// The code export's tree, built before the save dialog, stopped at its first, middle or last
// check: no dialog, no file, nothing more run, the document as it was.
class CancelCodeBuild : public ExportCancelAt {};

TEST_P(CancelCodeBuild, AsksNothingAndWritesNothing) {
    const std::deque<int> works = ChecksOfTheCommand();
    ASSERT_EQ(works.size(), 2u); // the build, then the write
    // Greedy or exact search, and the tree in table order: each looks at the stop.
    ASSERT_GE(works.front(), 4);
    const std::vector<std::string> files = FolderContents(folder.Path() / "exports");
    const std::size_t dialogs = platform.saveDialogs.size();
    const std::size_t longWorks = platform.longWorks.size();
    platform.stopInWork = 1;
    platform.stopAtCheck = CheckFor(Point(), works.front());
    RunExport(std::nullopt);
    ExpectDocumentAsBefore();
    EXPECT_EQ(platform.saveDialogs.size(), dialogs);
    EXPECT_EQ(platform.longWorks.size(), longWorks + 1);
    EXPECT_EQ(FolderContents(folder.Path() / "exports"), files);
    EXPECT_TRUE(platform.AllAnswersUsed());
}

// The code exports are Exports 1 to 3.
INSTANTIATE_TEST_SUITE_P(AtEveryPoint, CancelCodeBuild,
                         testing::Combine(testing::Range(1, 4),
                                          testing::Values(StopPoint::First, StopPoint::Middle,
                                                          StopPoint::Last)),
                         CaseName);

// The lookup table chosen in the save dialog while the tree form is the usual one: its build,
// inside the write's work, stopped at its first and last check leaves the old file whole.
TEST_F(ExportCancelBench, TheOtherFormsBuildStoppedWritesNothing) {
    const ExportCase& lookupTable = Exports[2];
    ASSERT_STREQ(lookupTable.name, "CLookupTable");
    const std::string tableFile = Main().CurrentFileName;
    CountingProgress writer;
    lookupTable.write(Table(), tableFile, folder.File("watched/old.c"), &writer);
    CountingProgress build;
    const CodeGeneration generation(Table(), *FindLanguage("C"), TreeOptions{}, CodeForm::Table,
                                    build);
    ASSERT_GE(build.checks, 2);
    const std::string old = folder.File("exports/old.c");
    WriteBytes(old, "the old file\r\n");
    for (const int check : {1, build.checks}) {
        SCOPED_TRACE(check);
        platform.stoppableChecks.clear();
        platform.stopInWork = 2;
        platform.stopAtCheck = check;
        platform.ChooseInSaveDialog(old, 4);
        ExportTo("C");
        ExpectDocumentAsBefore();
        ASSERT_EQ(platform.stoppableChecks.size(), 2u);
        EXPECT_EQ(platform.stoppableChecks.back(), check); // stopped in the build, not later
        EXPECT_EQ(ReadBytes(old), "the old file\r\n");
        EXPECT_EQ(FolderContents(folder.Path() / "exports"), std::vector<std::string>{"old.c"});
    }
    EXPECT_GE(writer.checks, 4);
}

// The code writer counts its steps right in every language and form, helpers of a split
// function (Java's) included, on a table whose tree is large enough to split.
TEST(CancelExportSteps, TheCodeWritersFractionRisesToTheWholeInEveryLanguageAndForm) {
    CodegenDocument document;
    testing_support::RandomTables(7).Full(document, 12, 8, 64);
    testing_support::TempFolder folder;
    for (const Language& language : Languages()) {
        for (const CodeForm form : {CodeForm::Tree, CodeForm::Table}) {
            if (form == CodeForm::Table && !language.HasTableForm()) {
                continue;
            }
            SCOPED_TRACE(language.name + (form == CodeForm::Tree ? " tree" : " table"));
            const std::string out = folder.File("Decide." + language.extension);
            CountingProgress counting;
            CodeGeneration(document.table, language, TreeOptions{}, form)
                .WriteFile("plan.dtf", out, out, counting);
            ExpectFractionsRiseToTheWhole(counting.fractions);
            EXPECT_EQ(ReadBytes(out),
                      GeneratedCode(document.table, language, "plan.dtf", out, {}, form));
            if (language.name == "Java" && form == CodeForm::Tree) {
                EXPECT_NE(ReadBytes(out).find("decidePart2("), std::string::npos);
            }
        }
    }
}

} // namespace
} // namespace verilune
