/*
 * Checks the page that ExportHtml writes for a table form, comparing whole files byte for byte.
 * The tests set up the form's memos and grids, export into a temporary folder, and compare the
 * bytes read back with a stored reference page or with text put together by RowLines and Page. The
 * last test instead aims the export at a folder that doesn't exist and expects a refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableDocument.h"
#include "support/TestFiles.h"

namespace verilune {
namespace {

using namespace testing_support;

// The lines of one exported row: the description, then one cell line per column.
std::string RowLines(const std::string& description, const std::vector<std::string>& cells) {
    std::string text = "<tr>\r\n<td>" + description + "</td>\r\n";
    for (const std::string& cell : cells) {
        text += "<td>" + cell + "</td>\r\n";
    }
    return text + "</tr>\r\n";
}

std::string Page(const std::string& rows) {
    return "<html>\r\n<head>\r\n</head>\r\n<body>\r\n<table border=\"1\">\r\n" + rows +
           "</table>\r\n</body>\r\n</html>\r\n";
}

class HtmlExport : public testing::Test {
protected:
    std::string Export() {
        const std::string path = folder.File("table.html");
        table.ExportHtml(path);
        return ReadBytes(path);
    }

    TempFolder folder;
    TableDocument document;
    // A reference into `document`, so `document` must stay declared above it: members are
    // initialised in declaration order.
    TfrmDecisionTable& table = document.table;
};

TEST_F(HtmlExport, ExportsTheDiscountTableByteForByteAndChangesNothing) {
    document.BuildDiscount();
    // Starting from both states lets the snapshot show an export that sets the changed mark as
    // well as one that clears it.
    for (const bool modified : {false, true}) {
        if (modified) {
            table.MarkChanged();
        } else {
            table.MarkSaved();
        }
        const std::string before = document.Snapshot();
        EXPECT_EQ(Export(), ReadBytes(DataFile("discount.html")));
        EXPECT_EQ(document.Snapshot(), before);
    }
}

TEST_F(HtmlExport, AnEmptyTableGivesEightLines) {
    table.ClearTable();
    EXPECT_EQ(Export(), Page(""));
}

TEST_F(HtmlExport, RowsFollowTheDescriptionLines) {
    // Three condition lines over a matrix of two rows and three columns, the third row kept
    // outside the size; one action line over a matrix of two rows.
    table.mmoConditions2.SetText("A\r\n\r\nC\r\n");
    table.sgrConditions.SetSize(3, 2);
    for (int col = 0; col < 3; ++col) {
        table.sgrConditions.SetCell(col, 0, "Y");
    }
    table.sgrConditions.SetCell(1, 1, "N");
    // Row 2 lies outside the size of two rows, yet its "k" is expected because a third description
    // line exists. In the other direction, the "-" in action row 1 is inside the size but is not
    // exported, since there is only one action line.
    table.sgrConditions.SetCell(2, 2, "k");
    table.mmoActions2.SetText("Act");
    table.sgrActions.SetSize(1, 2);
    table.sgrActions.SetCell(0, 0, "X");
    table.sgrActions.SetCell(0, 1, "-");
    EXPECT_EQ(Export(), Page(RowLines("A", {"Y", "Y", "Y"}) + RowLines("", {"", "N", ""}) +
                             RowLines("C", {"", "", "k"}) + RowLines("Act", {"X"})));
}

TEST_F(HtmlExport, EscapesEveryTextItWritesIntoACell) {
    table.mmoConditions2.SetText("<script>alert(\"&\")</script>");
    table.sgrConditions.SetSize(4, 1);
    const char* cells[] = {"<", ">", "&", "\""};
    for (int col = 0; col < 4; ++col) {
        table.sgrConditions.SetCell(col, 0, cells[col]);
    }
    // The byte E9 must come out unchanged; only the markup characters are replaced.
    table.mmoActions2.SetText("a&b\xE9");
    table.sgrActions.SetSize(1, 1);
    table.sgrActions.SetCell(0, 0, "&&");
    EXPECT_EQ(Export(), Page(RowLines("&lt;script&gt;alert(&quot;&amp;&quot;)&lt;/script&gt;",
                                      {"&lt;", "&gt;", "&amp;", "&quot;"}) +
                             RowLines("a&amp;b\xE9", {"&amp;&amp;"})));
}

TEST_F(HtmlExport, AFileThatCannotBeCreatedChangesNothing) {
    document.BuildDiscount();
    table.MarkChanged();
    const std::string path = folder.File("no such folder/t.html");
    ExpectRefused(
        document, [&] { table.ExportHtml(path); }, "Cannot create file " + path);
}

} // namespace
} // namespace verilune
