/*
 * Checks how a decision table is written to a file and read back: the exact bytes of a save, the
 * contents after a load, and what is refused. Files come from stored data, from TableText, which
 * builds a file around given rows, or from a save made in the same test. The tests then compare
 * bytes, list texts and grid rows. Refusals mostly go through ExpectRefused, whose snapshot of the
 * document before and after also holds the Modified flag. The last test checks the content hash by
 * itself, without a table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TableDocument.h"
#include "support/TestFiles.h"
#include "table/TableFileReading.h"
#include "units/UnitStringGridFunctions.h"

namespace verilune {
namespace {

using namespace testing_support;

// A table file of the given lines, each followed by CR LF.
std::string FileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The table file's frame around the given content lines of each block.
std::string TableText(const std::vector<std::string>& conditions,
                      const std::vector<std::string>& actions,
                      const std::vector<std::string>& decisionRows,
                      const std::vector<std::string>& actionRows) {
    // The content goes in as given, without checks or escaping, so a row can be wider than its
    // conditions allow or have no condition at all; the refusal test below relies on that. The
    // blocks for variables and statements stay empty.
    std::vector<std::string> lines = {"<DecisionTable>", "<ConditionList>"};
    for (const std::string& c : conditions) {
        lines.push_back("<ConditionItem>" + c + "</ConditionItem>");
    }
    lines.insert(lines.end(),
                 {"</ConditionList>", "<ConditionVars>", "</ConditionVars>", "<ActionList>"});
    for (const std::string& a : actions) {
        lines.push_back("<ActionItem>" + a + "</ActionItem>");
    }
    lines.insert(lines.end(),
                 {"</ActionList>", "<ActionStatements>", "</ActionStatements>", "<DecisionGrid>"});
    for (const std::string& row : decisionRows) {
        lines.push_back("<DecisionRow>" + row + "</DecisionRow>");
    }
    lines.insert(lines.end(), {"</DecisionGrid>", "<ActionGrid>"});
    for (const std::string& row : actionRows) {
        lines.push_back("<ActionRow>" + row + "</ActionRow>");
    }
    lines.insert(lines.end(), {"</ActionGrid>", "</DecisionTable>"});
    return FileText(lines);
}

// Numbered("C", 3) gives C0, C1 and C2.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(prefix + std::to_string(i));
    }
    return lines;
}

class TableFile : public testing::Test {
protected:
    TempFolder folder;
    TableDocument document;
    // A short name for the page inside document, not a copy: edits through either one are seen by
    // the other.
    TfrmDecisionTable& table = document.table;
};

TEST_F(TableFile, SavesTheDiscountTableByteForByteReplacingTheOldFile) {
    const std::string path = folder.File("discount.dtf");
    // The old file is longer than the table's text, so a save that wrote over it without cutting
    // it off would leave z's at the end.
    WriteBytes(path, std::string(5000, 'z'));
    document.BuildDiscount();
    // Setting Modified first shows that it is the save that clears it.
    table.MarkChanged();
    table.SaveTable(path);
    EXPECT_EQ(ReadBytes(path), ReadBytes(DataFile("discount.dtf")));
    EXPECT_FALSE(table.Modified());
}

TEST_F(TableFile, SavesAnEmptyDocumentAsSixteenLines) {
    table.ClearTable();
    const std::string path = folder.File("empty.dtf");
    table.SaveTable(path);
    EXPECT_EQ(ReadBytes(path), ReadBytes(DataFile("empty-table.dtf")));
}

TEST_F(TableFile, WritesEveryLineAndCellAsHeldWithoutEscaping) {
    // Three lines, the middle one empty: the spaces around A must stay, the empty line must give
    // an empty item, and the characters special to XML must be written as they are.
    table.mmoConditions2.SetText(" A \r\n\r\n<&\"x\">"); // no final line break
    document.frmConditions.mmoCondVars.SetText("v\r\n\r\n");
    // An empty text has no lines and gives an empty block, while the single line break set next is
    // one empty line and gives one empty item.
    table.mmoActions2.SetText("");
    document.frmActions.mmoActionStatements.SetText("\r\n");
    table.sgrConditions.SetSize(3, 1);
    table.sgrConditions.SetCell(0, 0, "Y");
    table.sgrConditions.SetCell(2, 0, "\xE9"); // an 8-bit character, column 1 left empty
    table.sgrConditions.SetCell(7, 0, "N");    // outside the size: not written
    table.sgrActions.SetSize(2, 2);
    // A cell is written whole even with two characters, so row 0 becomes "XY-". In row 1 the first
    // cell is empty and adds nothing, which leaves "<" alone. The width of a written row can thus
    // differ from the column count.
    table.sgrActions.SetCell(0, 0, "XY");
    table.sgrActions.SetCell(1, 0, "-");
    table.sgrActions.SetCell(1, 1, "<");
    const std::string path = folder.File("t.dtf");
    table.SaveTable(path);
    EXPECT_EQ(ReadBytes(path), FileText({"<DecisionTable>",
                                         "<ConditionList>",
                                         "<ConditionItem> A </ConditionItem>",
                                         "<ConditionItem></ConditionItem>",
                                         "<ConditionItem><&\"x\"></ConditionItem>",
                                         "</ConditionList>",
                                         "<ConditionVars>",
                                         "<ConditionVar>v</ConditionVar>",
                                         "<ConditionVar></ConditionVar>",
                                         "</ConditionVars>",
                                         "<ActionList>",
                                         "</ActionList>",
                                         "<ActionStatements>",
                                         "<ActionStatement></ActionStatement>",
                                         "</ActionStatements>",
                                         "<DecisionGrid>",
                                         "<DecisionRow>Y\xE9</DecisionRow>",
                                         "</DecisionGrid>",
                                         "<ActionGrid>",
                                         "<ActionRow>XY-</ActionRow>",
                                         "<ActionRow><</ActionRow>",
                                         "</ActionGrid>",
                                         "</DecisionTable>"}));
}

TEST_F(TableFile, AFailedSaveKeepsModifiedAndTheDocument) {
    document.BuildDiscount();
    table.MarkChanged();
    // The first path lies in a folder that does not exist, the second is itself a folder.
    // ExpectRefused compares snapshots that begin with the Modified flag, so a save that cleared
    // the flag before failing would be caught.
    for (const std::string& path : {folder.File("no such folder/t.dtf"), folder.Path().string()}) {
        ExpectRefused(
            document, [&] { table.SaveTable(path); }, "Cannot create file " + path);
    }
}

// 20 conditions and 250 actions come near the cell budget; a description of 40 MB beside them
// makes a file larger than a table file may be. The save refuses it before it writes a byte: what
// Verilune writes it can read.
TEST_F(TableFile, AMillionRuleTableWhoseFileWouldPassTheReadLimitIsNotSaved) {
    // The long description is 41,943,040 characters. The grids add 270 rows of 2^20 cells, one
    // byte each, which is 283,115,520 bytes. The long line and the 19 numbered ones make the 20
    // conditions.
    std::string conditions = std::string(std::size_t{40} << 20, 'c') + "\r\n";
    for (const std::string& condition : Numbered("C", 19)) {
        conditions += condition + "\r\n";
    }
    // This first action and the 249 numbered ones make 250. The breaks stand between the lines, so
    // no empty action follows the last.
    std::string actions = "A";
    for (const std::string& action : Numbered("A", 249)) {
        actions += "\r\n" + action;
    }
    document.Build(conditions, actions);
    ASSERT_EQ(table.sgrActions.ColCount(), 1 << 20);
    ASSERT_EQ(table.sgrActions.RowCount(), 250);
    table.MarkChanged();
    const std::string path = folder.File("large.dtf");
    try {
        table.SaveTable(path);
        ADD_FAILURE() << "saved";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The decision table is too large.");
    }
    EXPECT_TRUE(table.Modified());
    // An empty folder shows that neither the table file nor a temporary one was left.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(TableFile, LoadsTheDiscountTable) {
    table.MarkChanged();
    // The editor page holds its own list beside the table's copy. This text lets the last check
    // see whether the load touched it.
    document.frmConditions.mmoConditions.SetText("editor copy");
    table.LoadTable(DataFile("discount.dtf"));
    EXPECT_FALSE(table.Modified());
    EXPECT_EQ(table.mmoConditions2.Text(), "Member\r\nOrder over 100\r\n");
    EXPECT_EQ(document.frmConditions.mmoCondVars.Text(), "IsMember\r\nBigOrder\r\n");
    EXPECT_EQ(table.mmoActions2.Text(), "Give discount\r\n");
    EXPECT_EQ(document.frmActions.mmoActionStatements.Text(), "GiveDiscount\r\n");
    EXPECT_EQ(RowsOf(table.sgrConditions), (std::vector<std::string>{"YYNN", "YNYN"}));
    EXPECT_EQ(RowsOf(table.sgrActions), (std::vector<std::string>{"XX-X"}));
    EXPECT_EQ(document.frmConditions.mmoConditions.Text(), "editor copy")
        << "the editor copies take the table copies only when their page is shown";
}

// In the expected rows a dot stands for an empty cell, so ".." is a row of two empty cells.
struct LoadCase {
    const char* file;
    const char* conditions;
    const char* variables;
    const char* actions;
    const char* statements;
    std::vector<std::string> conditionRows;
    std::vector<std::string> actionRows;
};

// Each file is read over a marked table of three conditions, so any cell of that table that
// showed through would appear in the expected rows.
TEST_F(TableFile, ReadsMalformedFilesWithoutAMessage) {
    const char* discountConditions = "Member\r\nOrder over 100\r\n";
    const char* discountVariables = "IsMember\r\nBigOrder\r\n";
    // The width comes from the rows read, not from the number of conditions: reduced.dtf has two
    // conditions but three rules. A table without descriptions still has one condition row, as
    // wrong-case.dtf shows with YYNN. A blank description keeps its empty row, and an action row
    // shorter than the table leaves its last cells empty, as in "X-..".
    const LoadCase cases[] = {
        {"discount-decorated.dtf",
         discountConditions,
         discountVariables,
         "Give discount\r\n",
         "GiveDiscount\r\n",
         {"YYNN", "YNYN"},
         {"XX-X"}},
        // No closing tag of the table: everything is missing.
        {"cut-off.dtf", "", "", "", "", {".."}, {".."}},
        // Tags in other letters are missing tags; the rows keep their width.
        {"wrong-case.dtf",
         "",
         discountVariables,
         "Give discount\r\n",
         "GiveDiscount\r\n",
         {"YYNN"},
         {"XX-X"}},
        // Without its opening tag the block starts inside the condition list.
        {"missing-open.dtf",
         discountConditions,
         "\r\n\r\n\r\n\r\nIsMember\r\nBigOrder\r\n",
         "Give discount\r\n",
         "GiveDiscount\r\n",
         {"YYNN", "YNYN"},
         {"XX-X"}},
        {"blank-lines.dtf",
         "A\r\n\r\nB\r\n",
         "",
         "Act\r\n",
         "",
         {"YYNN", "....", "YNYN"},
         {"X-.."}},
        {"reduced.dtf",
         discountConditions,
         discountVariables,
         "Give discount\r\n",
         "GiveDiscount\r\n",
         {"YNN", "-YN"},
         {"X-X"}},
        {"surplus.dtf", "A\r\n", "", "Act\r\n", "", {"YN"}, {"X-"}},
        // No condition description: one row of two columns.
        {"empty-table.dtf", "", "", "", "", {".."}, {".."}},
    };
    for (const LoadCase& c : cases) {
        // Three conditions give eight rules, and the loop below marks both actions in each of
        // them.
        document.Build("P\r\nQ\r\nR", "S\r\nT");
        document.frmConditions.mmoCondVars.SetText("old");
        document.frmActions.mmoActionStatements.SetText("old");
        for (int rule = 0; rule < 8; ++rule) {
            table.sgrActions.SetCell(rule, 0, "X");
            table.sgrActions.SetCell(rule, 1, "X");
        }
        table.MarkChanged();

        table.LoadTable(DataFile(c.file));
        EXPECT_FALSE(table.Modified()) << c.file;
        EXPECT_EQ(table.mmoConditions2.Text(), c.conditions) << c.file;
        EXPECT_EQ(document.frmConditions.mmoCondVars.Text(), c.variables) << c.file;
        EXPECT_EQ(table.mmoActions2.Text(), c.actions) << c.file;
        EXPECT_EQ(document.frmActions.mmoActionStatements.Text(), c.statements) << c.file;
        EXPECT_EQ(RowsOf(table.sgrConditions), c.conditionRows) << c.file;
        EXPECT_EQ(RowsOf(table.sgrActions), c.actionRows) << c.file;
    }
}

// Cells beyond the table's size are stored but not counted. The file gives one condition and two
// rules, yet its second condition row of eight N and the third mark of its action row can still be
// read at their positions. Code that enlarges the grid later would bring them into view.
TEST_F(TableFile, KeepsSurplusCellsAndRowsOutOfSight) {
    table.LoadTable(DataFile("surplus.dtf"));
    EXPECT_EQ(table.sgrConditions.ColCount(), 2)
        << "a row past the row count does not widen the table";
    EXPECT_EQ(RowText(table.sgrConditions, 1, 9), "NNNNNNNN.");
    EXPECT_EQ(RowText(table.sgrActions, 0, 4), "X-X.");
    EXPECT_EQ(RowText(table.sgrActions, 1, 3), "--.");
}

TEST_F(TableFile, AReducedTableReopensWithExactlyItsRules) {
    document.BuildDiscount();
    // Both grids must lose the same column, or the marks would move to other rules. Without rule
    // 2, YYNN/YNYN becomes YYN/YNN, and XX-X becomes XXX.
    DeleteGridColumn(table.sgrConditions, 2);
    DeleteGridColumn(table.sgrActions, 2);
    const std::string path = folder.File("reduced.dtf");
    table.SaveTable(path);

    TableDocument reopened;
    // The other table has three conditions and a mark far outside its size. Neither its third row
    // nor that mark may survive the load, although neither would show in the two rows of the new
    // table.
    reopened.Build("P\r\nQ\r\nR", "S");
    reopened.table.sgrActions.SetCell(20, 3, "X");
    reopened.table.LoadTable(path);
    EXPECT_EQ(RowsOf(reopened.table.sgrConditions), (std::vector<std::string>{"YYN", "YNN"}));
    EXPECT_EQ(RowsOf(reopened.table.sgrActions), (std::vector<std::string>{"XXX"}));
    EXPECT_EQ(RowText(reopened.table.sgrConditions, 2, 8), "........")
        << "nothing of the table open before is kept";
    EXPECT_EQ(reopened.table.sgrActions.Cell(20, 3), "");
}

TEST_F(TableFile, RefusesAnUnreadableFileOrATableBeyondTheBoundsChangingNothing) {
    // Twenty named conditions and a blank one make 21: a blank description counts towards the
    // limit.
    std::vector<std::string> oneBlank = Numbered("C", 20);
    oneBlank.push_back(" ");
    // One row of 2^23 + 1 cells: with 31 more rows past it the grid would pass its budget.
    std::vector<std::string> wideRows(32, "Y");
    wideRows[0].assign((std::size_t{1} << 23) + 1, 'N');
    // The sizes lie just past the bounds. 257 action rows of 2^20 cells are 2^20 cells more than
    // 2^28, and 32 rows of 2^23 + 1 cells are 32 more than 2^28. The last case has a single
    // condition, but its row holds one rule more than 20 conditions can give.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"21 conditions", TableText(Numbered("C", 21), {}, {}, {}),
         "A decision table can have at most 20 conditions."},
        {"21 conditions, one of them blank", TableText(oneBlank, {}, {}, {}),
         "A decision table can have at most 20 conditions."},
        {"20 conditions and 257 actions", TableText(Numbered("C", 20), Numbered("A", 257), {}, {}),
         "The decision table is too large."},
        {"a wide row and many rows", TableText({"C"}, {}, wideRows, {}),
         "The decision table is too large."},
        {"more rules than 20 conditions give",
         TableText({"C"}, {}, {std::string((std::size_t{1} << 20) + 1, 'Y')}, {}),
         "The decision table is too large."},
    };
    // The document is filled and marked as changed first, so a load that cleared a list, a cell or
    // Modified before it refused the file would change the snapshot.
    document.BuildDiscount();
    table.MarkChanged();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("refused.dtf");
        WriteBytes(path, c.text);
        ExpectRefused(
            document, [&] { table.LoadTable(path); }, c.message);
    }
    const std::string missing = folder.File("missing.dtf");
    ExpectRefused(
        document, [&] { table.LoadTable(missing); }, "Cannot open file " + missing);
}

TEST_F(TableFile, ASaveAndALoadRestoreEveryLineAndCell) {
    // The sizes go from 2 rules up to 2^20, the most a table can have.
    for (const int conditions : {1, 2, 10, 20}) {
        SCOPED_TRACE(conditions);
        TableDocument saved;
        std::string conditionText;
        // Spaces at both ends and an opening bracket check that a line is neither trimmed nor
        // taken for a tag. The texts below add empty lines at the start and in the middle, a tab,
        // and a last line without a break.
        for (const std::string& line : Numbered("  Condition <", conditions)) {
            conditionText += line + " \r\n";
        }
        saved.Build(conditionText, "Act one\r\n\r\n\tAct three");
        saved.frmConditions.mmoCondVars.SetText("\r\nIsThis \r\n");
        saved.frmActions.mmoActionStatements.SetText("DoOne;\r\n\r\nDoThree;");
        StringGrid& marks = saved.table.sgrActions;
        for (int rule = 0; rule < marks.ColCount(); ++rule) {
            for (int action = 0; action < marks.RowCount(); ++action) {
                // The marked action changes from rule to rule: action 0 in rule 0, action 2 in
                // rule 1, action 1 in rule 2, then again from 0. A row or column that moved would
                // therefore show as a difference.
                if ((rule * 7 + action) % 3 == 0) {
                    marks.SetCell(rule, action, "X");
                }
            }
        }
        const std::string path = folder.File("round.dtf");
        saved.table.SaveTable(path);

        TableDocument loaded;
        loaded.table.LoadTable(path);
        const auto linesOf = [](const TextList& list) { return list.Lines(); };
        EXPECT_EQ(linesOf(loaded.table.mmoConditions2), linesOf(saved.table.mmoConditions2));
        EXPECT_EQ(linesOf(loaded.table.mmoActions2), linesOf(saved.table.mmoActions2));
        EXPECT_EQ(linesOf(loaded.frmConditions.mmoCondVars),
                  linesOf(saved.frmConditions.mmoCondVars));
        EXPECT_EQ(linesOf(loaded.frmActions.mmoActionStatements),
                  linesOf(saved.frmActions.mmoActionStatements));
        for (const auto& grids :
             {std::make_pair(&saved.table.sgrConditions, &loaded.table.sgrConditions),
              std::make_pair(&saved.table.sgrActions, &loaded.table.sgrActions)}) {
            const StringGrid& before = *grids.first;
            const StringGrid& after = *grids.second;
            // The sizes are asserted first, since the loop reads both grids with the limits of the
            // saved one.
            ASSERT_EQ(after.ColCount(), before.ColCount());
            ASSERT_EQ(after.RowCount(), before.RowCount());
            // Differences are counted and checked once. With 20 conditions the condition grid
            // alone has 20,971,520 cells, and a check for each would be slow and could flood the
            // output.
            int differences = 0;
            for (int col = 0; col < before.ColCount(); ++col) {
                for (int row = 0; row < before.RowCount(); ++row) {
                    differences += before.CellByte(col, row) != after.CellByte(col, row);
                }
            }
            EXPECT_EQ(differences, 0);
        }
    }
}

// The load compares the rows it reads the second time, in pieces as the file gives them, with
// the hash of the first read's whole block: the hash must not depend on the cuts, and must tell a
// single changed byte.
TEST(ContentHash, IsTheSameHoweverTheBytesAreCutAndTellsOneChangedByte) {
    std::string bytes;
    for (int k = 0; k < 1000; ++k) {
        // The values run from 0 to 250 and repeat after 251 bytes. As 251 is odd, the repeats do
        // not line up with pieces of 8 or 32 bytes.
        bytes.push_back(static_cast<char>(k * 37 % 251));
    }
    table_file::ContentHash whole;
    whole.Add(bytes);
    // The sizes lie on and around 8 and 32, and 999 leaves a last piece of a single byte. Where
    // the size does not divide 1000, substr cuts the last piece short.
    for (const std::size_t piece : {1, 3, 7, 8, 9, 31, 32, 33, 100, 999}) {
        table_file::ContentHash cut;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            cut.Add(std::string_view(bytes).substr(at, piece));
        }
        EXPECT_EQ(cut.Value(), whole.Value()) << "pieces of " << piece;
    }
    // The changed byte is the first, the last, one in the middle, or one on either side of offset
    // 8. Flipping its lowest bit is the smallest change and keeps the length.
    for (const std::size_t changed : {0, 7, 8, 500, 999}) {
        std::string other = bytes;
        other[changed] = static_cast<char>(other[changed] ^ 1);
        table_file::ContentHash hash;
        hash.Add(other);
        EXPECT_NE(hash.Value(), whole.Value()) << "byte " << changed;
    }
    table_file::ContentHash longer;
    // A zero byte at the end must change the hash, so bytes that are merely padded with zeros
    // cannot pass for the longer text. The string is built with a count because the literal "\0"
    // would add nothing.
    longer.Add(bytes + std::string(1, '\0'));
    EXPECT_NE(longer.Value(), whole.Value());
}

} // namespace
} // namespace verilune
