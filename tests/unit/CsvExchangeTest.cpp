/*
 * Checks that a decision table can leave as CSV and come back unchanged. The fixture sends tables
 * and raw bytes through files in a temporary folder, and imported tables are turned into a plain
 * text form that the expectations spell out. Export is compared byte for byte, import is tried
 * with the variants spreadsheets produce and with input it must refuse, and a round trip joins the
 * two. The last tests drive the record reader and the column naming directly, without files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangeDocument.h"
#include "TableDocument.h"
#include "support/CodegenTables.h"
#include "support/TestFiles.h"
#include "table/exchange/Csv.h"
#include "table/exchange/CsvTable.h"
#include "units/Error.h"

namespace verilune {
namespace {

using namespace testing_support;

// The UTF-8 byte-order mark that exports begin with. It is a plain pointer, so it must be wrapped
// in std::string before a literal can be added to it.
constexpr const char* Bom = "\xEF\xBB\xBF";

// GoogleTest creates a new fixture for each test, so the folder and its files are not shared
// between tests. Within a test the file names are reused, and the loops rely on each write
// replacing the one before.
class CsvExchange : public testing::Test {
protected:
    // Returns the raw bytes of the file, so that the mark, the CRLF breaks and the encoding can be
    // part of the expectation.
    std::string Export(const TfrmDecisionTable& table) {
        const std::string path = folder.File("table.csv");
        ExportCsv(table, path);
        return ReadBytes(path);
    }
    // Lets an Error from ReadCsvFile pass through to the caller; the refusal test depends on
    // catching it.
    ImportedTable Import(const std::string& bytes) {
        const std::string path = folder.File("in.csv");
        WriteBytes(path, bytes);
        return ReadCsvFile(path);
    }
    // Gives the text form used as expectation: bracketed lines, then two grids headed by columns x
    // rows. "grid 2x3" followed by X-, --, -x is two rules over three actions, and a dot marks an
    // empty cell.
    std::string ImportedContent(const std::string& bytes) {
        return ImportedDocument(Import(bytes)).Content();
    }

    TempFolder folder;
};

TEST_F(CsvExchange, ExportsTheDiscountTableInTheHtmlLayoutWithARuleRowAndAnEmptyRow) {
    TableDocument document;
    document.BuildDiscount();
    // The first row numbers the rules from zero after two leading columns for text and variable or
    // statement. The separating row keeps its five commas, so all rows have six fields.
    EXPECT_EQ(Export(document.table), std::string(Bom) + "Rule,,0,1,2,3\r\n"
                                                         "Member,IsMember,Y,Y,N,N\r\n"
                                                         "Order over 100,BigOrder,Y,N,Y,N\r\n"
                                                         ",,,,,\r\n"
                                                         "Give discount,GiveDiscount,X,X,-,X\r\n");
}

TEST_F(CsvExchange, QuotesWhatNeedsQuotesAndWritesTheTextsAsUtf8) {
    TableDocument document;
    // The texts are held in Windows-1252: \xE9 must leave as C3 A9 and \x80, the euro sign, as E2
    // 82 AC. "A;B" needs no quotes since the separator is a comma.
    document.Build("Say \"hi\", then go\r\n\xE9t\xE9 \x80", "Line\r\nA;B");
    document.frmConditions.mmoCondVars.SetText("a,b\r\nc");
    EXPECT_EQ(Export(document.table), std::string(Bom) +
                                          "Rule,,0,1,2,3\r\n"
                                          "\"Say \"\"hi\"\", then go\",\"a,b\",Y,Y,N,N\r\n"
                                          "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC,c,Y,N,Y,N\r\n"
                                          ",,,,,\r\n"
                                          "Line,,-,-,-,-\r\n"
                                          "A;B,,-,-,-,-\r\n");
}

// Tables a spreadsheet may give back: the bytes and the table they must import as.
struct ReadCase {
    // Used only in the failure trace, so unlike a test name it may hold blanks and punctuation.
    const char* name;
    std::string bytes;
    std::string content;
};

TEST_F(CsvExchange, ReadsWhatSpreadsheetsSave) {
    // The separator may be a comma, semicolon or tab, and the text UTF-8 or Windows-1252; a
    // character outside the code page becomes "?". The first empty row ends the conditions. A
    // later one between actions stays as an empty action, as in [B] [] [C], while trailing empty
    // rows and columns are dropped. A blank action cell reads as "-".
    const std::vector<ReadCase> cases = {
        {"semicolons, Windows-1252, LF, no final break", "Rule;;0;1\nMit\xE9;m;Y;N\n;;;\nAct;s;x; ",
         "conditions: [Mit\xE9]\nvariables: [m]\nactions: [Act]\nstatements: [s]\n"
         "grid 2x1\nYN\ngrid 2x1\nx-\n"},
        {"UTF-8 with a byte-order mark, everything quoted",
         std::string(Bom) + "\"Rule\",\"\",\"0\"\r\n\"Caf\xC3\xA9, \"\"Bar\"\"\",v,\"Y\"\r\n,,\r\n"
                            "\"\xE2\x82\xAC\",s,X\r\n",
         "conditions: [Caf\xE9, \"Bar\"]\nvariables: [v]\nactions: [\x80]\nstatements: [s]\n"
         "grid 1x1\nY\ngrid 1x1\nX\n"},
        {"tabs, a character outside the code page",
         "Rule\t\t0\r\nA\ta\t-\r\n\t\t\r\n\xE2\x9C\x93\t\tX\r\n",
         "conditions: [A]\nvariables: [a]\nactions: [?]\nstatements: []\n"
         "grid 1x1\n-\ngrid 1x1\nX\n"},
        {"empty columns and rows a spreadsheet keeps, blanks around cells",
         "Rule,,0,1,,\r\nA,a, Y ,N,,\r\n,,,,,\r\nB,b,X,,,\r\n,,,,,\r\nC,c,,x\r\n,,,,,\r\n,,,,,\r\n",
         "conditions: [A]\nvariables: [a]\nactions: [B] [] [C]\nstatements: [b] [] [c]\n"
         "grid 2x1\nYN\ngrid 2x3\nX-\n--\n-x\n"},
        {"a last row without its line break", "Rule,,0\r\nA,a,Y\r\n,,\r\nB,b,X",
         "conditions: [A]\nvariables: [a]\nactions: [B]\nstatements: [b]\n"
         "grid 1x1\nY\ngrid 1x1\nX\n"},
        {"no conditions", "Rule,,0\r\n,,\r\nB,b,X\r\n",
         "conditions:\nvariables:\nactions: [B]\nstatements: [b]\ngrid 1x1\n.\ngrid 1x1\nX\n"},
    };
    for (const ReadCase& readCase : cases) {
        SCOPED_TRACE(readCase.name);
        EXPECT_EQ(ImportedContent(readCase.bytes), readCase.content);
    }
}

struct RefusalCase {
    std::string bytes;
    std::string message;
};

TEST_F(CsvExchange, RefusesWhatIsNotATableNamingTheRowAndColumn) {
    // Builds a header and 21 condition rows, which take rows 2 to 22, so the 21st is refused at
    // row 22. No empty row follows, yet the limit is what must be reported.
    std::string wide = "Rule,,0\r\n";
    for (int i = 0; i < 21; ++i) {
        wide += "C,c,Y\r\n";
    }
    // Rows count from one and columns go by letter, so the first rule is column C. A blank
    // condition cell is refused although a blank action cell is allowed. An unclosed quote is
    // reported at the cell that opens it, not at the end of the file.
    const std::vector<RefusalCase> cases = {
        {"", "The file is empty; row 1, column A must hold \"Rule\"."},
        {"Rules,,0\r\n",
         "Row 1, column A holds \"Rules\" where \"Rule\" begins a table's first row."},
        {"Rule,,\r\n", "Row 1, column C is empty: the first row names no rule."},
        {"Rule,,0,1\r\nA,a,Y,Q\r\n,,,\r\n",
         "Row 2, column D holds \"Q\"; a condition cell is Y, N or -."},
        {"Rule,,0,1\r\nA,a,Y,\r\n,,,\r\n",
         "Row 2, column D holds \"\"; a condition cell is Y, N or -."},
        {"Rule,,0,1\r\nA,a,Y,N\r\n,,,\r\nB,b,X,Y\r\n",
         "Row 4, column D holds \"Y\"; an action cell is X, x, - or blank."},
        {"Rule,,0,1\r\nA,a,Y,N\r\nB,b,-,-\r\n",
         "No empty row follows the conditions (rows 2 to 3): an empty row must stand between the "
         "conditions and the actions."},
        {"Rule,,0,1\r\nA,a,Y,N,Y\r\n,,,\r\n",
         "Row 2, column E lies past the last rule (column D)."},
        {"Rule,,0\r\n\"A\r\nB\",a,Y\r\n,,\r\n",
         "Row 2, column A holds a line break, which a line of the table cannot hold."},
        {"Rule,,0\r\n\"A,a,Y\r\n", "Row 2, column A opens a quote that is never closed."},
        {"Rule,,0\r\nA\"b,a,Y\r\n", "Row 2, column A holds a quote but does not begin with one."},
        {"Rule,,0\r\n\"A\"b,a,Y\r\n", "Row 2, column A holds text after its closing quote."},
        {wide, "Row 22, column A begins a 21st condition; a decision table can have at most 20 (an "
               "empty row must end the conditions)."},
    };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.bytes);
        try {
            Import(refusal.bytes);
            // Reached when the import succeeds; without it an accepted file would pass the test
            // silently.
            ADD_FAILURE() << "imported";
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), refusal.message);
        }
    }
}

TEST_F(CsvExchange, ReadsBackWhatItWroteStatementsIncluded) {
    std::vector<CodegenDocument> documents(4);
    RandomTables random(26);
    random.Full(documents[0], 3, 2, 3);
    random.Reduced(documents[1], 6, 3, 4); // conditions left "-" in every rule
    random.Overlapping(documents[2], 5, 2, 9);
    // Puts quotes and commas into a statement, mixes x with X, and marks an action that has no
    // statement. The code generator refuses such an action, but the exchange must carry it
    // unchanged.
    documents[3].Set({"YN", "-Y"}, {"X-", "xX"}, {"a(\"x, y\");", ""});
    documents[3].frmConditions.mmoCondVars.SetText("\xE9t\xE9\r\nsemi;colon");
    documents[3].table.mmoActions2.SetText("Quote \" and comma ,\r\n\x80 euro\r\n");
    for (const CodegenDocument& document : documents) {
        const std::string path = folder.File("round.csv");
        ExportCsv(document.table, path);
        // Both sides are reduced to the same text form, because the imported table lives in a
        // different document from the one exported.
        EXPECT_EQ(ImportedDocument(ReadCsvFile(path)).Content(),
                  TableContent(document.table, document.frmConditions, document.frmActions));
    }
}

// The text packs the hard cases together: doubled quotes and a CRLF inside a quoted field, a
// record of two empty fields, a lone CR and a lone LF as line ends, and a last record that is just
// "" with no break after it.
TEST(CsvReader, SplitsRecordsWhereverThePiecesEnd) {
    const std::string text = "a,\"b,\"\"c\"\"\r\nd\"\r\n,\r\ne\rf\n\"\"";
    const std::vector<std::vector<std::string>> expected = {
        {"a", "b,\"c\"\r\nd"}, {"", ""}, {"e"}, {"f"}, {""}};
    // Tries piece sizes from one byte up to the whole text. Size 1 parts every CR from its LF and
    // every doubled quote from its twin, so the reader must carry its state from one Feed to the
    // next.
    for (std::size_t pieceSize = 1; pieceSize <= text.size(); ++pieceSize) {
        std::vector<std::vector<std::string>> records;
        CsvReader reader(',', [&records](const CsvRecord& record) {
            records.emplace_back(record.fields.begin(), record.fields.end());
            // Checked after the record is appended, so the first must be number 1.
            EXPECT_EQ(record.number, static_cast<int>(records.size()));
        });
        for (std::size_t begin = 0; begin < text.size(); begin += pieceSize) {
            // substr cuts the last piece short when fewer bytes remain than pieceSize.
            reader.Feed(std::string_view(text).substr(begin, pieceSize));
        }
        // The last record has no line break, so only this call tells the reader that it is
        // complete; the comparison has to wait for it.
        reader.Finish();
        EXPECT_EQ(records, expected) << "pieces of " << pieceSize;
    }
}

TEST(CsvReader, NamesColumnsAsSpreadsheetsDo) {
    // Indexes start at zero and the letters have no zero digit, so AA follows Z. There are 26
    // names of one letter and 676 of two, 702 together, which makes 701 the last, ZZ, and 702 the
    // first with three letters.
    const std::vector<std::pair<std::size_t, std::string>> names = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [index, name] : names) {
        EXPECT_EQ(ColumnName(index), name);
    }
}

} // namespace
} // namespace verilune
