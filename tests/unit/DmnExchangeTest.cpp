/*
 * Exports decision tables to DMN and reads DMN files back, checking both directions and the round
 * trip between them. Exported text is compared with a stored file or searched for a fragment,
 * while imported tables are turned into a plain text of names and grids and compared with that.
 * Refusals are checked by their exact message, which ErrorOf takes from the thrown Error, so a
 * changed wording fails a test. Stored inputs come from the exchange data folder, and files
 * written by the tests go to a temporary one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangeDocument.h"
#include "TableDocument.h"
#include "codegen/dmn/DmnExport.h"
#include "codegen/dmn/DmnImport.h"
#include "support/CodegenTables.h"
#include "support/TestFiles.h"
#include "units/Error.h"

namespace verilune {
namespace {

using namespace testing_support;

// WriteDmn hands out its text in pieces; they are joined here in the order they come.
std::string DmnText(const TfrmDecisionTable& table, const std::string& fileName = "plan.dtf") {
    std::string text;
    WriteDmn(table, fileName, [&text](std::string_view piece) { text += piece; });
    return text;
}

std::string ExchangeFile(const std::string& name) {
    return DataFile("exchange/" + name);
}

// The first table of a file, whatever the file holds.
DmnImport ReadFirst(const std::string& path) {
    // The result can be dereferenced because the chooser always picks a table; an empty optional
    // comes back when it picks none.
    return *ReadDmnFile(path, [](const std::vector<std::string>&) { return std::size_t{0}; });
}

// Catches Error alone: an exception of another type passes through and fails the test. The fixed
// text for no error makes a missing refusal show up as a plain mismatch.
std::string ErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(DmnExport, WritesTheDiscountTableAsTheReviewedFile) {
    TableDocument document;
    document.BuildDiscount();
    // Taken before the export and compared after it, since writing a file must leave the document
    // as it was.
    const std::string before = document.Snapshot();
    EXPECT_EQ(DmnText(document.table, "/tables/discount.dtf"),
              ReadBytes(ExchangeFile("discount.dmn")));
    EXPECT_EQ(document.Snapshot(), before);
}

TEST(DmnExport, StatesUniqueOnlyForExclusiveRulesAndAnyForHarmlessOverlaps) {
    struct Case {
        std::vector<std::string> conditions;
        std::vector<std::string> actions;
        const char* hitPolicy;
    };
    // Each string is a condition or action row and each column a rule, so the first case has rules
    // YY, YN, NY and NN, which share no input. In the third, rule 1 is all \"-\" and covers both
    // inputs of rule 0.
    const std::vector<Case> cases = {
        {{"YYNN", "YNYN"}, {"XX-X"}, "UNIQUE"},
        {{"Y-N", "-YN"}, {"XX-"}, "ANY"},  // rules 0 and 1 share YY, with equal actions
        {{"Y-", "--"}, {"Xx"}, "ANY"},     // x and X are one mark
        {{"Y-", "-Y"}, {"X "}, "refused"}, // YY: X against blank
    };
    // Stops before the last case, which throws instead of writing a policy and is checked by its
    // message below.
    for (std::size_t i = 0; i + 1 < cases.size(); ++i) {
        CodegenDocument document;
        document.Set(cases[i].conditions, cases[i].actions);
        EXPECT_NE(
            DmnText(document.table).find(std::string("hitPolicy=\"") + cases[i].hitPolicy + "\""),
            std::string::npos)
            << i;
    }
    CodegenDocument ambiguous;
    ambiguous.Set(cases.back().conditions, cases.back().actions);
    EXPECT_EQ(ErrorOf([&] { DmnText(ambiguous.table); }),
              "Rules 0 and 1 match a common input with different actions; code generated from "
              "them would depend on their order.");
}

TEST(DmnExport, RefusesWhatDmnCannotCarryAndWritesNoFile) {
    TempFolder folder;
    const std::string out = folder.File("out.dmn");
    TableDocument noVariable;
    noVariable.BuildDiscount();
    noVariable.frmConditions.mmoCondVars.SetText("IsMember");
    TableDocument noAction;
    noAction.Build("Member", "");
    noAction.frmConditions.mmoCondVars.SetText("m");
    noAction.table.mmoActions2.Clear();
    TableDocument keyword;
    keyword.BuildDiscount();
    keyword.frmConditions.mmoCondVars.SetText("IsMember\r\nnull");
    TableDocument control;
    control.BuildDiscount();
    // The space after the escape matters: a hexadecimal escape takes in every hex digit that
    // follows, so a letter such as d right behind it would become part of the character.
    control.table.mmoActions2.SetText("Give\x01 discount");
    const std::vector<std::pair<TableDocument*, std::string>> cases = {
        {&noVariable, "The condition line 2 (\"Order over 100\") has no variable."},
        {&noAction, "A table without actions cannot be exported to DMN: a decision table has at "
                    "least one output."},
        {&keyword, "The variable \"null\" of the condition line 2 (\"Order over 100\") is a "
                   "reserved word of FEEL."},
        {&control, "The action line 1 (\"Give\x01 discount\") holds a control character, which a "
                   "DMN file cannot carry."},
    };
    for (const auto& [document, message] : cases) {
        EXPECT_EQ(ErrorOf([&] { ExportDmn(document->table, "t.dtf", out); }), message);
        // All cases share one path, so a file left by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST(DmnExport, DropsTheStatementsSoAMarkedActionNeedsNone) {
    TableDocument document;
    document.BuildDiscount();
    // The discount table keeps its marks but loses the statements behind them; a mark alone must
    // still give a true output entry.
    document.frmActions.mmoActionStatements.Clear();
    EXPECT_NE(DmnText(document.table).find("<outputEntry><text>true</text></outputEntry>"),
              std::string::npos);
}

TEST(DmnExchange, ImportGivesTheTableBackWithoutItsStatements) {
    TempFolder folder;
    std::vector<CodegenDocument> documents(4);
    RandomTables random(1326);
    random.Full(documents[0], 4, 3, 4);
    random.Reduced(documents[1], 7, 2, 5);
    random.Overlapping(documents[2], 6, 3, 12);
    documents[3].Set({"YN"}, {"X-"});
    // Text that needs care in XML: markup characters, quotes, a tab, and a byte that is not valid
    // UTF-8 on its own, so it must be converted on the way out and back.
    documents[3].table.mmoConditions2.SetText("Caf\xE9 & <b> \"q\"\tx\r\n");
    for (const CodegenDocument& document : documents) {
        const std::string path = folder.File("round.dmn");
        ExportDmn(document.table, "round.dtf", path);
        const DmnImport imported = ReadFirst(path);
        EXPECT_EQ(imported.note, "");
        // Both sides leave the statements out, because the export does not carry them and the
        // import cannot restore them.
        EXPECT_EQ(ImportedDocument(imported.table).Content(false),
                  TableContent(document.table, document.frmConditions, document.frmActions, false));
    }
}

TEST(DmnImport, RefusesWhatATableCannotHoldNamingThePlace) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"string-input.dmn",
         "Input 2 (\"Season\") is of type \"string\"; Verilune reads boolean inputs only."},
        {"range-entry.dmn", "The entry \"not(false)\" of rule 2 for input 2 (\"Student\") is not "
                            "true, false, - or empty: Verilune cannot hold a range or other FEEL "
                            "expression."},
        {"collect.dmn", "The hit policy \"COLLECT\" is not one Verilune reads: UNIQUE, ANY or "
                        "FIRST."},
        {"external-entity.dmn", "The file holds a document type declaration (<!DOCTYPE>), which a "
                                "DMN file has no use for; it is not read."},
        {"no-namespace.dmn", "The file is not a DMN model: its root element is not the "
                             "definitions element of DMN 1.1, 1.2, 1.3 or 1.4 (in its namespace)."},
        {"malformed.dmn", "The file is not well-formed XML: mismatched tag (line 5, column 5)."},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ErrorOf([&] { ReadFirst(ExchangeFile(file)); }), message);
    }
}

TEST(DmnImport, MakesFirstHitRulesExclusiveAndSaysSo) {
    const DmnImport imported = ReadFirst(ExchangeFile("first-policy.dmn"));
    // Read by columns, the rules are Y-, NY and NN, so none overlap. Input YY takes the first rule
    // and gets Free shipping alone; NY gets both actions and NN none.
    EXPECT_EQ(ImportedDocument(imported.table).Content(),
              "conditions: [Member] [Large order]\nvariables: [member] [large]\n"
              "actions: [Free shipping] [Gift]\nstatements: [] []\n"
              "grid 3x2\nYNN\n-YN\ngrid 3x2\nXX-\n-X-\n");
    EXPECT_EQ(imported.note,
              "The file's hit policy is FIRST: where its rules overlap, their order decides. A "
              "Verilune table's rules exclude each other, so each input was given the actions of "
              "the first rule it matches, and the 3 rules became 3 exclusive rules that take the "
              "same actions on every input (Minimize's cover).");
}

TEST(DmnImport, AsksWhichTableOfSeveralAndReadsTheChosenOne) {
    std::vector<std::string> offered;
    const auto choose = [&offered](std::size_t index) {
        // index is captured by value because the returned function outlives this call; offered is
        // captured by reference so that the test sees the names.
        return [&offered, index](const std::vector<std::string>& names) {
            offered = names;
            return std::optional<std::size_t>(index);
        };
    };
    const std::string path = ExchangeFile("two-tables.dmn");
    const std::optional<DmnImport> second = ReadDmnFile(path, choose(1));
    EXPECT_EQ(offered, (std::vector<std::string>{"Approve", "Review"}));
    ASSERT_TRUE(second);
    EXPECT_EQ(ImportedDocument(second->table).Content(),
              "conditions: [Large amount] [Known customer]\nvariables: [large] [known]\n"
              "actions: [Review] [Call]\nstatements: [] []\n"
              "grid 2x2\nYN\nN-\ngrid 2x2\nX-\nX-\n");
    const std::optional<DmnImport> first = ReadDmnFile(path, choose(0));
    ASSERT_TRUE(first);
    // The first table has one rule and the second two, so a reader that ignored the choice would
    // fail one of the checks.
    EXPECT_EQ(first->table.rules, 1);
    // Choosing nothing is not an error: the result is empty, with no table taken by default.
    EXPECT_FALSE(ReadDmnFile(
        path, [](const std::vector<std::string>&) { return std::optional<std::size_t>(); }));
}

} // namespace
} // namespace verilune
