// The CSV export as a spreadsheet user has it: LibreOffice Calc opens each exported file and
// saves it as CSV again, as UTF-8 with commas and as Windows-1252 with semicolons (as Excel
// saves in some languages), and the import gives the table back, statements included.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Toolchains.h"
#include "support/CodegenTables.h"
#include "table/exchange/CsvTable.h"
#include "unit/ExchangeDocument.h"

namespace verilune::testing_support {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Opens each file in Calc (headless, a profile of its own in folder) and saves it as CSV into
// out with the filter options given (separator, quote, character set, first line).
bool SaveAgainInCalc(const std::string& folder, const std::vector<std::string>& files,
                     const std::string& options, const std::string& out) {
    std::string command = "HOME=" + folder + " soffice --headless --infilter=\"CSV:44,34,76,1\" " +
                          "--convert-to 'csv:Text - txt - csv (StarCalc):" + options +
                          "' --outdir " + out;
    for (const std::string& file : files) {
        command += " " + file;
    }
    return std::system((command + " >" + folder + "/calc.log 2>&1").c_str()) == 0;
}

TEST(SpreadsheetProof, ATableSavedAgainByCalcImportsAsItWas) {
    if (!HasCommand("soffice")) {
        GTEST_SKIP() << "LibreOffice Calc (soffice) is not installed: no spreadsheet to save with";
    }
    std::vector<CodegenDocument> documents(4);
    RandomTables random(1426);
    random.Reduced(documents[0], 6, 3, 4);
    random.Overlapping(documents[1], 5, 2, 9);
    documents[2].table.LoadTable(std::string(VERILUNE_TEST_DATA) + "/discount-decorated.dtf");
    documents[3].Set({"YN-", "-YN"}, {"X-x", "--X"}, {"call(\"a, b\");", "x; y;"});
    documents[3].table.mmoConditions2.SetText("Say \"hi\", then go\r\n\xE9t\xE9 \x80 ; semi\r\n");
    documents[3].table.mmoActions2.SetText("  spaces kept  \r\n\xFC\xDF\r\n");

    TemporaryFolder folder;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        files.push_back(folder.Path() + "/table" + std::to_string(i) + ".csv");
        ExportCsv(documents[i].table, files.back());
    }
    // Comma and UTF-8 (76), then semicolon and Windows-1252 (1).
    for (const char* options : {"44,34,76,1", "59,34,1,1"}) {
        SCOPED_TRACE(options);
        const std::string out = folder.Path() + "/saved-" + std::string(options).substr(0, 2);
        std::filesystem::create_directories(out);
        ASSERT_TRUE(SaveAgainInCalc(folder.Path(), files, options, out))
            << ReadText(folder.Path() + "/calc.log");
        for (std::size_t i = 0; i < documents.size(); ++i) {
            const std::string saved = out + "/table" + std::to_string(i) + ".csv";
            ASSERT_TRUE(std::filesystem::exists(saved)) << ReadText(folder.Path() + "/calc.log");
            EXPECT_EQ(ImportedDocument(ReadCsvFile(saved)).Content(),
                      TableContent(documents[i].table, documents[i].frmConditions,
                                   documents[i].frmActions))
                << ReadText(saved);
        }
    }
}

} // namespace
} // namespace verilune::testing_support
