#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableDocument.h"
#include "support/TestFiles.h"

namespace verilune {
namespace {

using namespace testing_support;

class BttImport : public testing::Test {
protected:
    // The document as the import command leaves it before the import: New, then the table
    // page built from the empty pages, which puts "-" into the single action cell. The import
    // keeps that cell wherever no table line gives it.
    void SetUp() override {
        document.frmConditions.ClearConditions();
        document.frmActions.ClearActions();
        table.ClearTable();
        document.Build("", "");
        // Marker texts: the first test expects both back, which shows that the import does not
        // write to these two memos.
        document.frmConditions.mmoCondVars.SetText("IsMember");
        document.frmActions.mmoActionStatements.SetText("GiveDiscount");
    }

    TempFolder folder;
    TableDocument document;
    // Refers into document, so it has to be declared after it.
    TfrmDecisionTable& table = document.table;
};

TEST_F(BttImport, ImportsTheDiscountPlanAsTheTableFileHoldsIt) {
    table.ImportBttFile(DataFile("discount.btt"));
    EXPECT_TRUE(table.Modified());
    EXPECT_EQ(document.frmConditions.mmoConditions.Text(), "Member\r\nOrder over 100\r\n");
    EXPECT_EQ(document.frmActions.mmoActionDescs.Text(), "Give discount\r\n");
    EXPECT_EQ(document.frmConditions.mmoCondVars.Text(), "IsMember") << "variables are not read";
    EXPECT_EQ(document.frmActions.mmoActionStatements.Text(), "GiveDiscount");

    TableDocument loaded;
    loaded.table.LoadTable(DataFile("discount.dtf"));
    EXPECT_EQ(table.mmoConditions2.Text(), loaded.table.mmoConditions2.Text());
    EXPECT_EQ(table.mmoActions2.Text(), loaded.table.mmoActions2.Text());
    EXPECT_EQ(RowsOf(table.sgrConditions), RowsOf(loaded.table.sgrConditions));
    EXPECT_EQ(RowsOf(table.sgrActions), RowsOf(loaded.table.sgrActions));
}

struct ImportCase {
    const char* file;
    const char* conditions; // the table copy, after the build has dropped blank lines
    const char* actions;
    std::vector<std::string> conditionRows;
    std::vector<std::string> actionRows;
};

TEST_F(BttImport, ReadsTheBlocksInTurnUpToTheEndOfTheFile) {
    const ImportCase cases[] = {
        // The end of the file ends every block.
        {"ends-in-condition.btt", "A\r\nB\r\n", "", {"YYNN", "YNYN"}, {"-..."}},
        {"ends-in-action.btt", "A\r\n", "Do\r\n", {"YN"}, {"-."}},
        {"ends-in-table.btt", "A\r\n", "Do\r\n", {"YN"}, {"X-"}},
        // Any other line ends the table block for good.
        {"other-line-after.btt", "A\r\n", "Do\r\n", {"YN"}, {"-."}},
        {"line0-condition.btt", "A\r\n", "Do\r\n", {"YN"}, {"X-"}},
        // Prefixes are case-sensitive.
        {"lower-case.btt", "A\r\n", "", {"YN"}, {"-."}},
        {"mixed-case.btt", "A\r\n", "Do\r\n", {"YN"}, {"-."}},
        // Short payloads: the blank condition goes, the blank action keeps its row.
        {"short-payloads.btt", "A\r\n", "Do\r\n\r\n", {"YN"}, {"X-", ".."}},
        {"actions-first.btt", "", "Do\r\n", {"."}, {"-"}},
        {"no-conditions.btt", "", "Do\r\n", {"."}, {"X"}},
    };
    for (const ImportCase& c : cases) {
        SetUp();
        table.MarkSaved();
        table.ImportBttFile(DataFile(c.file));
        EXPECT_TRUE(table.Modified()) << c.file;
        EXPECT_EQ(table.mmoConditions2.Text(), c.conditions) << c.file;
        EXPECT_EQ(table.mmoActions2.Text(), c.actions) << c.file;
        EXPECT_EQ(document.frmActions.mmoActionDescs.Text(), c.actions) << c.file;
        EXPECT_EQ(RowsOf(table.sgrConditions), c.conditionRows) << c.file;
        EXPECT_EQ(RowsOf(table.sgrActions), c.actionRows) << c.file;
    }
}

// A file without a record line is no plan: an empty file or one of a single line asks for line 1
// past its end, any other is refused as Open refuses a file without table tags.
TEST_F(BttImport, RefusesAFileWithoutAPlanLineChangingNothing) {
    document.BuildDiscount();
    table.MarkSaved();
    const struct {
        const char* name;
        std::string text;
        const char* message; // empty: "Cannot open file" and the path
    } cases[] = {
        {"empty.btt", "", "List index out of bounds (1)"},
        {"one-line.btt", ReadBytes(DataFile("one-line.btt")), "List index out of bounds (1)"},
        {"garbage.btt", "\x89PNG\r\n\x1a\nIHDR\r\n", ""},
        {"table.dtf", ReadBytes(DataFile("discount.dtf")), ""},
        {"codes in other letters.btt", "plan\r\nco_A_\r\nac_B_\r\ntb_X_\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        WriteBytes(path, c.text);
        ExpectRefused(
            document, [&] { table.ImportBttFile(path); },
            *c.message != 0 ? std::string(c.message) : "Cannot open file " + path);
    }
}

TEST_F(BttImport, KeepsWhatThePayloadsAndTheMatrixHoldOutsideItsSize) {
    table.ImportBttFile(DataFile("short-payloads.btt"));
    EXPECT_EQ(document.frmConditions.mmoConditions.Text(), "A\r\n\r\n")
        << "the editor copy keeps the blank condition";
    // The action grid has two rows here, so row 2 lies outside it and has still received the text
    // of a table line.
    EXPECT_EQ(RowText(table.sgrActions, 2, 5), "-X-X.") << "a table line past the actions";

    SetUp();
    table.ImportBttFile(DataFile("no-conditions.btt"));
    EXPECT_EQ(RowText(table.sgrActions, 0, 3), "XY.") << "a payload past the rules";

    SetUp();
    // After SetUp the action grid has one column, so this cell lies outside it; the single
    // condition of the file makes two rules and brings the cell into view.
    table.sgrActions.SetCell(1, 0, "Q");
    table.ImportBttFile(DataFile("ends-in-action.btt"));
    EXPECT_EQ(RowsOf(table.sgrActions), (std::vector<std::string>{"-Q"}))
        << "the action matrix is not emptied";
}

TEST_F(BttImport, RefusesAnUnreadableFileOrATableBeyondTheBoundsChangingNothing) {
    const auto plan = [](int conditions, int blankConditions, int actions) {
        std::string text = "plan\r\n";
        for (int i = 0; i < conditions; ++i) {
            text += "CO_C" + std::to_string(i) + "_\r\n";
        }
        for (int i = 0; i < blankConditions; ++i) {
            text += "CO_ _\r\n";
        }
        for (int i = 0; i < actions; ++i) {
            text += "AC_A" + std::to_string(i) + "_\r\n";
        }
        return text + "TB_X_\r\n";
    };
    document.BuildDiscount();
    table.MarkSaved();
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {plan(21, 0, 1), "A decision table can have at most 20 conditions."},
        {plan(20, 0, 257), "The decision table is too large."},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("refused.btt");
        WriteBytes(path, c.text);
        ExpectRefused(
            document, [&] { table.ImportBttFile(path); }, c.message);
    }
    const std::string missing = folder.File("missing.btt");
    ExpectRefused(
        document, [&] { table.ImportBttFile(missing); }, "Cannot open file " + missing);

    // Blank conditions do not count: the build drops them.
    const std::string path = folder.File("twenty.btt");
    WriteBytes(path, plan(20, 3, 1));
    table.ImportBttFile(path);
    EXPECT_EQ(table.sgrConditions.RowCount(), 20);
    EXPECT_EQ(table.sgrActions.ColCount(), 1 << 20);
    EXPECT_EQ(table.sgrActions.Cell(0, 0), "X");
}

} // namespace
} // namespace verilune
