// Proof that the generated code is the table: for each language whose toolchain is on the
// machine, the code of every test table is compiled or run, called on every input, and the
// statements it runs are compared with the table's own evaluation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <tuple>

#include "Toolchains.h"
#include "codegen/CodeGenerator.h"
#include "support/CodegenTables.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;
using testing_support::TemporaryFolder;
using testing_support::Toolchain;

// One table of the proof with the answers it must give. The document is held by pointer, so it
// stays at one address while the vector of tables grows and moves its elements.
struct ProofTable {
    std::string name;
    std::unique_ptr<CodegenDocument> document;
    std::vector<std::string> expected; // per input, from the reference
    std::vector<int> quotingActions;   // actions whose statement is the quoting one
};

void AddTable(std::vector<ProofTable>& tables, std::string name,
              std::unique_ptr<CodegenDocument> document, std::vector<int> quoting = {}) {
    // Taken before the pointer is moved into the vector, since the document could no longer be
    // reached through it afterwards.
    std::vector<std::string> expected = testing_support::ReferenceActions(*document);
    tables.push_back(
        {std::move(name), std::move(document), std::move(expected), std::move(quoting)});
}

// Fills a new document in place on the heap and hands back only the pointer, so the document
// itself is neither copied nor moved.
template <typename Fill> std::unique_ptr<CodegenDocument> Made(Fill fill) {
    auto document = std::make_unique<CodegenDocument>();
    fill(*document);
    return document;
}

// Each string is a row and each character a rule: {"YYNN", "YNYN"} makes the rules YY, YN, NY and
// NN, and the action row "XX-X" marks all of them but NY.
std::unique_ptr<CodegenDocument> FromRows(const std::vector<std::string>& conditions,
                                          const std::vector<std::string>& actions) {
    return Made([&](CodegenDocument& document) { document.Set(conditions, actions); });
}

// The tables of the proof: the worked examples, reduced and incomplete tables, don't-cares,
// 0, 1 and 20 conditions, quoting statements, and random tables.
std::vector<ProofTable> MakeTables() {
    std::vector<ProofTable> tables;
    AddTable(tables, "discount", FromRows({"YYNN", "YNYN"}, {"XX-X"}));
    AddTable(tables, "reduced three conditions", Made([](CodegenDocument& document) {
                 document.Set({"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}, {"XXXX--XX"});
                 testing_support::ReduceFully(document.table);
             }));
    AddTable(tables, "reduced to one rule", Made([](CodegenDocument& document) {
                 document.Set({"YYNN", "YNYN"}, {"XXXX", "-x-x"});
                 document.table.sgrActions.SetCell(1, 1, "xX");
                 document.table.sgrActions.SetCell(3, 1, "xX");
                 testing_support::ReduceFully(document.table);
             }));
    AddTable(tables, "one condition", FromRows({"YN"}, {"X-", "-X"}));
    // The single "-" rule covers both inputs, so two answers are expected from one rule.
    AddTable(tables, "one condition, one rule", FromRows({"-"}, {"X"}));
    // Without conditions there is still one input, 1 << 0, and so one line to compare.
    AddTable(tables, "no condition", FromRows({}, {"X", "X"}));
    // The inputs Y and N of the three conditions are all covered except N, Y, N, which no rule
    // matches.
    AddTable(tables, "incomplete",
             FromRows({"YYYYNN", "YYNNYN", "YNYNY-"}, {"X---X-", "-X-X-.", "--X-X "}));
    // Rule 4 (Y, Y, N, Y) lies inside rule 0 (-, Y, N, -). Both mark actions 0 and 2, so the
    // overlap still leaves one answer.
    AddTable(tables, "don't-cares in any order",
             FromRows({"-YN-Y", "YNNYY", "N-YYN", "-N--Y"}, {"XX--X", "-XX--", "X--XX"}));
    AddTable(tables, "several actions in order",
             FromRows({"YYNN", "YNYN"}, {"XXX-", "X-XX", "-XXX", "XXXX"}));
    // The marks follow the first condition alone; the second makes no difference to the result.
    AddTable(tables, "a condition never tested", FromRows({"YYNN", "YNYN"}, {"XX--"}));
    // The table form's own names, taken by the variables: the form must pick others.
    AddTable(tables, "variables named like the table form's locals",
             Made([](CodegenDocument& document) {
                 document.Set({"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}, {"X-X-XX--", "-X--X-XX"});
                 document.frmConditions.mmoCondVars.SetText(
                     testing_support::Joined({"decideTables", "decideInput", "decideOutcome"}));
             }));
    AddTable(tables, "quoting statements", FromRows({"YYNN", "YNYN"}, {"X-X-", "XX--"}), {0, 1});
    // One generator with a fixed seed serves all the fills below by reference, and Made runs each
    // fill at once. The order of these calls therefore matters: a random table added in between
    // can change the ones after it.
    testing_support::RandomTables random(2024);
    // Twenty conditions mean 1,048,576 inputs, each a line of output to compare, for each language
    // and form.
    AddTable(tables, "twenty conditions, reduced",
             Made([&](CodegenDocument& document) { random.Reduced(document, 20, 4, 6); }));
    // A tree past the 64 KB of bytecode a Java method may hold.
    AddTable(tables, "fourteen conditions, full",
             Made([&](CodegenDocument& document) { random.Full(document, 14, 3, 6); }));
    // The conditions run from 1 to 9, and rounds 9 to 11 start again at 1 to 3. As the kind
    // changes with round % 3, full tables get 1, 4 or 7 conditions, reduced ones 2, 5 or 8, and
    // overlapping ones 3, 6 or 9.
    for (int round = 0; round < 12; ++round) {
        const int conditions = 1 + round % 9;
        AddTable(tables, "random " + std::to_string(round), Made([&](CodegenDocument& document) {
                     if (round % 3 == 0) {
                         random.Full(document, conditions, 3, 2 + round % 4);
                     } else if (round % 3 == 1) {
                         random.Reduced(document, conditions, 3, 2 + round % 5);
                     } else {
                         random.Overlapping(document, conditions, 3, 4 + round);
                     }
                 }));
    }
    return tables;
}

// Built on the first call and then shared by all the parameters, so the reference evaluates each
// table once. The tables are not const because each test writes its own language's statements into
// them.
std::vector<ProofTable>& Tables() {
    static std::vector<ProofTable> tables = MakeTables();
    return tables;
}

// Both forms of the code, each in every language.
class GeneratedCodeProof : public ::testing::TestWithParam<std::tuple<const Toolchain*, CodeForm>> {
};

// Generates the code of all the tables first, runs it in a single call of the toolchain, then
// walks the output in step with the expected answers.
TEST_P(GeneratedCodeProof, AgreesWithTheTableOnEveryInput) {
    const Toolchain& toolchain = *std::get<0>(GetParam());
    const CodeForm form = std::get<1>(GetParam());
    const std::string missing = toolchain.Missing();
    if (!missing.empty()) {
        GTEST_SKIP() << toolchain.Language() << " is not proven here: " << missing
                     << " is not installed";
    }
    const Language& language = *FindLanguage(toolchain.Language());
    TemporaryFolder folder;
    std::vector<testing_support::GeneratedTable> generated;
    for (std::size_t t = 0; t < Tables().size(); ++t) {
        ProofTable& table = Tables()[t];
        std::vector<std::string> statements;
        for (int action = 0; action < table.document->table.mmoActions2.Count(); ++action) {
            const bool quoting = std::find(table.quotingActions.begin(), table.quotingActions.end(),
                                           action) != table.quotingActions.end();
            statements.push_back(quoting ? toolchain.QuotingStatement(action)
                                         : toolchain.Statement(action));
        }
        // The previous parameter's statements are still in the shared document. The list has an
        // entry for each action, so none of them survives into this language's code.
        table.document->frmActions.mmoActionStatements.SetText(testing_support::Joined(statements));
        const int index = static_cast<int>(t);
        generated.push_back(
            {GeneratedCode(table.document->table, language, table.name + ".dtf",
                           folder.Path() + "/" + toolchain.FileName(index), TreeOptions{}, form),
             table.document->Conditions()});
    }
    // The output must hold, for each table in order, a line "table t" and then one line per input:
    // five lines for a table of two conditions, two for the table without any.
    std::istringstream output(toolchain.Run(folder.Path(), generated));
    std::string line;
    for (std::size_t t = 0; t < Tables().size(); ++t) {
        const ProofTable& table = Tables()[t];
        ASSERT_TRUE(std::getline(output, line));
        ASSERT_EQ(line, "table " + std::to_string(t));
        // Checked before the loop below, which runs over the expected answers: a list that is too
        // short would otherwise leave inputs uncompared.
        ASSERT_EQ(table.expected.size(), std::size_t{1} << table.document->Conditions())
            << table.name << ": the reference found the table ambiguous";
        // The first difference ends the test. Going on could report a million inputs, each with up
        // to 3000 characters of code.
        for (std::size_t input = 0; input < table.expected.size(); ++input) {
            ASSERT_TRUE(std::getline(output, line)) << table.name;
            ASSERT_EQ(line, table.expected[input]) << table.name << ", input " << input << "\n"
                                                   << generated[t].code.substr(0, 3000);
        }
    }
    // Nothing may follow the last table, so code run on too many inputs fails as well.
    EXPECT_FALSE(std::getline(output, line));
}

INSTANTIATE_TEST_SUITE_P(
    CodeGenerator, GeneratedCodeProof,
    ::testing::Combine(::testing::ValuesIn(testing_support::Toolchains()),
                       ::testing::Values(CodeForm::Tree, CodeForm::Table)),
    [](const ::testing::TestParamInfo<std::tuple<const Toolchain*, CodeForm>>& info) {
        // GoogleTest wants unique names of letters, digits and underscores here. The form is
        // appended because each language occurs twice, as in "CTree" and "CTable".
        return std::string(std::get<0>(info.param)->Language()) +
               (std::get<1>(info.param) == CodeForm::Table ? "Table" : "Tree");
    });

} // namespace
} // namespace verilune
