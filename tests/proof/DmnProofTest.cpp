// The DMN export judged by the standard's own tooling: random tables of 1 to 10 conditions, full,
// reduced and with overlapping "-" rules, and the worked examples, each exported, then read by
// dmn-moddle without a warning, checked against the DMN 1.3 schema by xmllint, evaluated input
// by input with feelin under the file's hit policy, and imported back to the same table.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Toolchains.h"
#include "codegen/dmn/DmnExport.h"
#include "codegen/dmn/DmnImport.h"
#include "support/CodegenTables.h"
#include "unit/ExchangeDocument.h"

namespace verilune::testing_support {
namespace {

const std::filesystem::path Tools =
    std::filesystem::path(VERILUNE_SOURCE_DIR) / ".cache" / "dmn-tools" / "node_modules";
const std::filesystem::path Judge =
    std::filesystem::path(VERILUNE_SOURCE_DIR) / "tests" / "proof" / "dmn" / "judge.mjs";

// Whether some rule matches each input: what the table leaves uncovered no DMN rule may match.
std::vector<bool> Covered(const CodegenDocument& document) {
    const int n = document.Conditions();
    std::vector<bool> covered(std::size_t{1} << n);
    for (int rule = 0; rule < document.Rules(); ++rule) {
        for (std::size_t input = 0; input < covered.size(); ++input) {
            bool matches = true;
            for (int row = 0; row < n && matches; ++row) {
                const std::string cell = document.table.sgrConditions.Cell(rule, row);
                const bool holds = ((input >> (n - 1 - row)) & 1) == 0;
                matches = cell == "-" || (cell == "Y") == holds;
            }
            covered[input] = covered[input] || matches;
        }
    }
    return covered;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    }
    return quoted + "\"";
}

std::string CaseJson(const std::string& file, const CodegenDocument& document) {
    const std::vector<std::string> actions = ReferenceActions(document);
    const std::vector<bool> covered = Covered(document);
    std::string json = "{\"file\":" + JsonString(file) +
                       ",\"conditions\":" + std::to_string(document.Conditions()) +
                       ",\"expected\":[";
    for (std::size_t input = 0; input < covered.size(); ++input) {
        json += (input == 0 ? "" : ",") + (covered[input] ? JsonString(actions[input]) : "null");
    }
    return json + "]}";
}

// Runs the command, its output and errors into log; true when it exits 0.
bool RunLogged(const std::string& command, const std::string& log) {
    return std::system((command + " >" + log + " 2>&1").c_str()) == 0;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DmnProof : public testing::Test {
protected:
    void SetUp() override {
        if (!HasCommand("node")) {
            GTEST_SKIP() << "node is not installed: the DMN files cannot be judged";
        }
        // The packages ask for node 20.12 or later (Debian 12's own node is 18).
        const char* const recentEnough =
            "node -e \"const [a, b] = process.versions.node.split('.').map(Number); "
            "process.exit(a > 20 || (a === 20 && b >= 12) ? 0 : 1)\" >/dev/null 2>&1";
        if (std::system(recentEnough) != 0) {
            GTEST_SKIP() << "node is older than 20.12, which dmn-moddle and feelin need";
        }
        if (!std::filesystem::exists(Tools / "dmn-moddle") ||
            !std::filesystem::exists(Tools / "feelin")) {
            GTEST_SKIP()
                << "dmn-moddle and feelin are not installed (scripts/install-deps --tests)";
        }
    }

    // The documents are filled in place: a page holds references to its own two pages.
    static constexpr const char* Examples[] = {"discount.dtf", "complete.dtf", "reduced.dtf"};
    static void Fill(std::vector<CodegenDocument>& documents) {
        RandomTables random(20260101);
        for (int n = 1; n <= 10; ++n) {
            random.Full(documents[3 * (n - 1)], n, 3, 4);
            random.Reduced(documents[3 * (n - 1) + 1], n, 3, 1 + n / 2);
            random.Overlapping(documents[3 * (n - 1) + 2], n, 2, 2 + 2 * n);
        }
        for (std::size_t i = 0; i < std::size(Examples); ++i) {
            documents[30 + i].table.LoadTable(std::string(VERILUNE_TEST_DATA) + "/" + Examples[i]);
        }
    }

    TemporaryFolder folder;
};

TEST_F(DmnProof, TheStandardsToolsReadEveryExportAndEvaluateItAsTheTable) {
    std::vector<CodegenDocument> documents(30 + std::size(Examples));
    Fill(documents);
    std::string cases = "[";
    std::string files;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string file = folder.Path() + "/table" + std::to_string(i) + ".dmn";
        ExportDmn(documents[i].table, "table.dtf", file);
        cases += (i == 0 ? "" : ",") + CaseJson(file, documents[i]);
        files += " " + file;

        const std::optional<DmnImport> back =
            ReadDmnFile(file, [](const std::vector<std::string>&) { return std::size_t{0}; });
        ASSERT_TRUE(back);
        EXPECT_EQ(ImportedDocument(back->table).Content(false),
                  TableContent(documents[i].table, documents[i].frmConditions,
                               documents[i].frmActions, false))
            << file;
    }
    const std::string casesFile = folder.Path() + "/cases.json";
    std::ofstream(casesFile) << cases << "]";

    const std::string log = folder.Path() + "/judge.log";
    ASSERT_TRUE(RunLogged("node " + Judge.string() + " " + Tools.string() + " " + casesFile, log))
        << ReadText(log);
    const std::string verdicts = ReadText(log);
    EXPECT_EQ(verdicts.find("FAIL"), std::string::npos) << verdicts;
    std::size_t ok = 0;
    for (std::size_t at = verdicts.find("ok "); at != std::string::npos;
         at = verdicts.find("ok ", at + 1)) {
        ++ok;
    }
    EXPECT_EQ(ok, documents.size()) << verdicts;

    if (HasCommand("xmllint")) {
        const std::filesystem::path schema =
            Tools / "dmn-moddle" / "resources" / "dmn" / "xsd" / "DMN13.xsd";
        const std::string schemaLog = folder.Path() + "/schema.log";
        EXPECT_TRUE(RunLogged("xmllint --noout --schema " + schema.string() + files, schemaLog))
            << ReadText(schemaLog);
    }
}

} // namespace
} // namespace verilune::testing_support
