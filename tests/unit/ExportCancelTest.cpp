// A Cancel of an export, at whatever point of the writing it comes, writes nothing: the old file
// stays whole, no temporary is left, and the document and its history stay as they were. Not
// stopped, the watched writer writes exactly what the command line's unwatched one does.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CancelChecks.h"
#include "codegen/CodeGenerator.h"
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

class CancelExport : public Workbench,
                     public testing::WithParamInterface<std::tuple<int, StopPoint>> {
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

    const ExportCase& Export() const { return Exports[std::get<0>(GetParam())]; }
    // Files of one name in each folder: Java names the class after the file.
    std::string FileIn(const char* sub, const char* stem) const {
        return folder.File(std::string(sub) + "/" + stem + "." + Export().extension);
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
    const int stopAt = CheckFor(std::get<1>(GetParam()), counting.checks);
    const bool stopped = stopAt <= counting.checks;

    const std::string old = FileIn("exports", "old");
    WriteBytes(old, "the old file\r\n");
    const std::vector<std::string> contents = FolderContents(folder.Path() / "exports");
    platform.stopAtCheck = stopAt;
    platform.ChooseInSaveDialog(old, Export().filterIndex);
    Export().command(*this);
    ExpectDocumentAsBefore();
    if (stopped) {
        EXPECT_EQ(ReadBytes(old), "the old file\r\n");
        EXPECT_EQ(FolderContents(folder.Path() / "exports"), contents);
    } else {
        EXPECT_EQ(ReadBytes(old), ReadBytes(unwatched));
    }

    // A new name is not taken.
    const std::string fresh = FileIn("exports", "fresh");
    platform.ChooseInSaveDialog(fresh, Export().filterIndex);
    Export().command(*this);
    ExpectDocumentAsBefore();
    EXPECT_EQ(std::filesystem::exists(fresh), !stopped);
    EXPECT_TRUE(platform.AllAnswersUsed());
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, StopPoint>>& info) {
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
