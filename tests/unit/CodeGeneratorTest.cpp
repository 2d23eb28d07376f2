// The code generator on the document: what it refuses and how it says so, the file it writes,
// and its decision trees against the table on every input.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "codegen/CodeGenerator.h"
#include "codegen/Evaluation.h"
#include "codegen/Language.h"
#include "codegen/RuleSet.h"
#include "codegen/TreeBuilding.h"
#include "support/CodegenTables.h"
#include "support/TestFiles.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;
using testing_support::Joined;

// Takes the name of a compiled-in language, since the lookup's pointer is dereferenced as it is.
// The reference leads to the shared entry of Languages(), not to a copy.
const Language& LanguageNamed(const std::string& name) {
    return *FindLanguage(name);
}

// The discount table: Member and Order over 100, Give discount in rules 0, 1 and 3.
void SetDiscount(CodegenDocument& document) {
    // Each string is one row of the grid and each column one rule: rule 0 is Y, Y, rule 1 is Y, N,
    // rule 2 is N, Y and rule 3 is N, N. Rule 2 is the one left unmarked, and it becomes the "Not
    // covered" branch of the expected sources.
    document.Set({"YYNN", "YNYN"}, {"XX-X"}, {"GiveDiscount"});
    // These texts replace the defaults that Set leaves, such as "Condition 0" and c0, so they come
    // after it. The line order matters: line n of the variables belongs to line n of the
    // conditions.
    document.table.mmoConditions2.SetText("Member\r\nOrder over 100\r\n");
    document.frmConditions.mmoCondVars.SetText("IsMember\r\nBigOrder\r\n");
    document.table.mmoActions2.SetText("Give discount\r\n");
}

// Turns the two ways a generation can end into one string that a test can compare whole. Only
// Error is caught; an exception of another type passes through and fails the test that called.
std::string RefusalOf(const CodegenDocument& document, const std::string& language) {
    try {
        GeneratedCode(document.table, LanguageNamed(language), "t.dtf");
    } catch (const Error& error) {
        return error.what();
    }
    // Stands for success. The parentheses keep it apart from the refusals, which are full
    // sentences, and the backslash test below compares with this exact text.
    return "(generated)";
}

// One refused document and the full message expected for it. In conditions and actions a string is
// a row and a character a rule's cell; a dot leaves the cell empty, as the case EmptyConditionCell
// expects a message that quotes "". Rules count from 0 in the messages, condition and action lines
// from 1.
struct RefusalCase {
    // Becomes part of the test's name, so it has to be unique among the cases and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::string> conditions;
    std::vector<std::string> actions;
    // Lines end in \r\n. As an empty string leaves the defaults in place, a case for a missing
    // name needs some text: BlankVariable passes a blank and a tab, and MissingVariable passes one
    // line for two conditions. Blanks around a name do not count, so " a" in UsedTwice clashes
    // with "a".
    std::string variables;  // empty: c0, c1, ...
    std::string statements; // empty: a0();, a1();, ...
    // Must name a compiled-in language, since LanguageNamed does not check the name. It also
    // decides the outcome: the same text can be refused in one language and accepted in another.
    const char* language;
    std::string message;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Builds the document with defaults first and then overrides the parts that the case gives, so
// each case differs from a document that would generate code in the one thing it is about.
TEST_P(Refusal, NamesThePlace) {
    const RefusalCase& refusal = GetParam();
    CodegenDocument document;
    document.Set(refusal.conditions, refusal.actions);
    if (!refusal.variables.empty()) {
        document.frmConditions.mmoCondVars.SetText(refusal.variables);
    }
    if (!refusal.statements.empty()) {
        document.frmActions.mmoActionStatements.SetText(refusal.statements);
    }
    // Compares the whole message and not a part of it, so a change to the wording, the line number
    // or the quoted cell shows up here.
    EXPECT_EQ(RefusalOf(document, refusal.language), refusal.message);
}

// In DontCareOverlap, rule 0 is Y, - and rule 1 is Y, N: both match the input Y, N, but rule 0
// alone marks the action. EmptyRuleOverlap shows that a rule without marks counts as an outcome of
// its own and conflicts with one that has a mark.
const std::string Ambiguous01 = "Rules 0 and 1 match a common input with different actions; code "
                                "generated from them would depend on their order.";

// The overlap cases fix which pair is named. In FirstDisagreeingRule, rule 4 matches all inputs:
// it agrees with rule 0, as both mark action 0 alone, and first disagrees with rule 1, so the
// message names 1 and 4. In CheckConsistencyPair, rules 0, 1 and 2 all conflict, yet 1 and 2 are
// expected, so the pair is not simply the lowest. TrigraphBackslashInC escapes its second question
// mark so that this source holds no trigraph itself; the statement under test still ends in one,
// which C reads as a backslash.
INSTANTIATE_TEST_SUITE_P(
    CodeGenerator, Refusal,
    ::testing::Values(
        RefusalCase{"MissingVariable",
                    {"YYNN", "YNYN"},
                    {"XX-X"},
                    "a\r\n",
                    "",
                    "C",
                    "The condition line 2 (\"Condition 1\") has no variable."},
        RefusalCase{"BlankVariable",
                    {"YN"},
                    {"X-"},
                    " \t\r\n",
                    "",
                    "C",
                    "The condition line 1 (\"Condition 0\") has no variable."},
        RefusalCase{"KeywordOfC",
                    {"YN"},
                    {"X-"},
                    "int",
                    "",
                    "C",
                    "The variable \"int\" of the condition line 1 (\"Condition 0\") is a reserved "
                    "word of C."},
        RefusalCase{"KeywordOfPython",
                    {"YN"},
                    {"X-"},
                    "lambda",
                    "",
                    "Python",
                    "The variable \"lambda\" of the condition line 1 (\"Condition 0\") is a "
                    "reserved word of Python."},
        RefusalCase{"KeywordOfJava",
                    {"YN"},
                    {"X-"},
                    "boolean",
                    "",
                    "Java",
                    "The variable \"boolean\" of the condition line 1 (\"Condition 0\") is a "
                    "reserved word of Java."},
        RefusalCase{"StrictWordOfJavaScript",
                    {"YN"},
                    {"X-"},
                    "arguments",
                    "",
                    "JavaScript",
                    "The variable \"arguments\" of the condition line 1 (\"Condition 0\") is a "
                    "reserved word of JavaScript."},
        RefusalCase{"LineMacroOfC",
                    {"YN"},
                    {"X-"},
                    "__LINE__",
                    "",
                    "C",
                    "The variable \"__LINE__\" of the condition line 1 (\"Condition 0\") is a "
                    "name C reserves for its compilers and libraries."},
        RefusalCase{"PragmaOfC",
                    {"YN"},
                    {"X-"},
                    "_Pragma",
                    "",
                    "C",
                    "The variable \"_Pragma\" of the condition line 1 (\"Condition 0\") is a "
                    "name C reserves for its compilers and libraries."},
        RefusalCase{"LinuxMacroOfC",
                    {"YN"},
                    {"X-"},
                    "linux",
                    "",
                    "C",
                    "The variable \"linux\" of the condition line 1 (\"Condition 0\") is "
                    "predefined as a macro by the usual compilers of C."},
        RefusalCase{"DebugOfPython",
                    {"YN"},
                    {"X-"},
                    "__debug__",
                    "",
                    "Python",
                    "The variable \"__debug__\" of the condition line 1 (\"Condition 0\") is a "
                    "reserved word of Python."},
        RefusalCase{"BackslashInACommentOfC",
                    {"YN"},
                    {"X-", "-X"},
                    "",
                    "x();\r\nx(); // log \\",
                    "C",
                    "The statement of the action line 2 (\"Action 1\") ends in a backslash, which "
                    "joins the next line of C to it; the code after it would not run as written."},
        RefusalCase{"BackslashAndBlanksInC",
                    {"YN"},
                    {"X-"},
                    "",
                    "x(); /* \\ \t",
                    "C",
                    "The statement of the action line 1 (\"Action 0\") ends in a backslash, which "
                    "joins the next line of C to it; the code after it would not run as written."},
        RefusalCase{"TrigraphBackslashInC",
                    {"YN"},
                    {"X-"},
                    "",
                    "x(); // ?\?/",
                    "C",
                    "The statement of the action line 1 (\"Action 0\") ends in a backslash, which "
                    "joins the next line of C to it; the code after it would not run as written."},
        RefusalCase{"BackslashInPythonCode",
                    {"YN"},
                    {"X-"},
                    "",
                    "x = '#' + \\",
                    "Python",
                    "The statement of the action line 1 (\"Action 0\") ends in a backslash, which "
                    "joins the next line of Python to it; the code after it would not run as "
                    "written."},
        RefusalCase{"DollarInC",
                    {"YN"},
                    {"X-"},
                    "a$",
                    "",
                    "C",
                    "The variable \"a$\" of the condition line 1 (\"Condition 0\") is not a valid "
                    "name in C."},
        RefusalCase{"LeadingDigit",
                    {"YN"},
                    {"X-"},
                    "1a",
                    "",
                    "Python",
                    "The variable \"1a\" of the condition line 1 (\"Condition 0\") is not a valid "
                    "name in Python."},
        RefusalCase{"InnerBlank",
                    {"YN"},
                    {"X-"},
                    "is member",
                    "",
                    "JavaScript",
                    "The variable \"is member\" of the condition line 1 (\"Condition 0\") is not a "
                    "valid name in JavaScript."},
        RefusalCase{"UsedTwice",
                    {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"},
                    {"XXXX----"},
                    "a\r\nb\r\n a",
                    "",
                    "Java",
                    "The variable \"a\" of the condition line 3 (\"Condition 2\") is already used "
                    "on condition line 1."},
        RefusalCase{"BadConditionCell",
                    {"YYNN", "YNQN"},
                    {"XX-X"},
                    "",
                    "",
                    "C",
                    "Rule 2 holds \"Q\" in the condition line 2 (\"Condition 1\"); code can be "
                    "generated only from Y, N or -."},
        RefusalCase{"EmptyConditionCell",
                    {"YY.N", "YNYN"},
                    {"XX-X"},
                    "",
                    "",
                    "C",
                    "Rule 2 holds \"\" in the condition line 1 (\"Condition 0\"); code can be "
                    "generated only from Y, N or -."},
        RefusalCase{"BadActionCell",
                    {"YN"},
                    {"X-", "-+"},
                    "",
                    "",
                    "Python",
                    "Rule 1 holds \"+\" in the action line 2 (\"Action 1\"); code can be "
                    "generated only from X, x, - or blank."},
        RefusalCase{"MarkedWithoutStatement",
                    {"YN"},
                    {"--", "X-", "-X"},
                    "",
                    "s0\r\ns1",
                    "C",
                    "The action line 3 (\"Action 2\") is marked but has no statement."},
        RefusalCase{"MarkedWithBlankStatement",
                    {"YN"},
                    {"X-", "-X"},
                    "",
                    "s0\r\n  ",
                    "C",
                    "The action line 2 (\"Action 1\") is marked but has no statement."},
        RefusalCase{"DontCareOverlap", {"YY", "-N"}, {"X-"}, "", "", "C", Ambiguous01},
        RefusalCase{"EmptyRuleOverlap", {"-Y"}, {"X-"}, "", "", "C", Ambiguous01},
        RefusalCase{"FirstDisagreeingRule",
                    {"YYNN-", "YNYN-"},
                    {"X--XX", "-XX--"},
                    "",
                    "",
                    "C",
                    "Rules 1 and 4 match a common input with different actions; code generated "
                    "from them would depend on their order."},
        RefusalCase{"CheckConsistencyPair",
                    {"YYYN"},
                    {"X---", "-X--", "--X-"},
                    "",
                    "",
                    "C",
                    "Rules 1 and 2 match a common input with different actions; code generated "
                    "from them would depend on their order."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(LanguageDescription, QuotesKeepSpacesAndListLinesAdd) {
    // A # starts a comment at the beginning of a line but is plain text inside a value, as in the
    // fileHeader line. Quotes keep the two spaces of indent and let a header line be empty. The
    // commentEscape line, once C++ has read its escapes, says that one backslash becomes two.
    const Language language = ReadLanguage("# a comment\n"
                                           "name Toy\n"
                                           "indent \"  \"\n"
                                           "functionOpen def {name}({params}):\n"
                                           "reservedWords if else\n"
                                           "reservedWords while\n"
                                           "fileHeader # header\n"
                                           "fileHeader \"\"\n"
                                           "commentEscape \\ \\\\\n"
                                           "functionIndent 2\n");
    EXPECT_EQ(language.name, "Toy");
    EXPECT_EQ(language.indent, "  ");
    EXPECT_EQ(language.functionOpen, "def {name}({params}):");
    EXPECT_EQ(language.reservedWords, (std::vector<std::string>{"if", "else", "while"}));
    EXPECT_EQ(language.fileHeader, (std::vector<std::string>{"# header", ""}));
    // Has to be an ASSERT: the next line reads element 0, which must not happen on an empty list.
    ASSERT_EQ(language.commentEscapes.size(), 1u);
    EXPECT_EQ(language.commentEscapes[0], (std::pair<std::string, std::string>{"\\", "\\\\"}));
    EXPECT_EQ(language.functionIndent, 2);
}

TEST(LanguageDescription, ALineNoLanguageHasIsRefused) {
    // Three kinds of fault: a key that does not exist, an escape that has its first half but no
    // replacement, and a number that is not one. They raise std::invalid_argument and not Error,
    // the type used for a table that cannot be turned into code.
    for (const char* description : {"nmae C\n", "commentEscape \\\n", "functionIndent many\n"}) {
        EXPECT_THROW(ReadLanguage(description), std::invalid_argument) << description;
    }
}

TEST(LanguageDescription, EveryCompiledInLanguageIsWhole) {
    // Those the build lists, in its order.
    std::string names;
    for (const Language& language : Languages()) {
        // The comma goes before each name but the first, so the result has the exact form of the
        // build's list, with no comma at either end. A language added, dropped or moved on one
        // side alone makes the comparison fail.
        names += (names.empty() ? "" : ",") + language.name;
    }
    EXPECT_EQ(names, VERILUNE_LANGUAGE_NAMES);
    for (const Language& language : Languages()) {
        EXPECT_FALSE(language.extension.empty()) << language.name;
        EXPECT_FALSE(language.lineComment.empty()) << language.name;
        EXPECT_FALSE(language.functionOpen.empty()) << language.name;
        EXPECT_FALSE(language.ifOpen.empty()) << language.name;
        // A lower bound instead of an exact count: it catches a word list that was read in part,
        // while leaving room to add words.
        EXPECT_GT(language.reservedWords.size(), 30u) << language.name;
        // Compares addresses, not contents. Languages() has to hand out the same entries at each
        // call, because LanguageNamed and its callers keep references to them.
        EXPECT_EQ(FindLanguage(language.name), &language);
    }
}

TEST(CodeGenerator, RefusesMatricesThatDoNotMatchTheDescriptions) {
    CodegenDocument document;
    SetDiscount(document);
    // The conditions still have four rules while the action grid now has two columns, so rules 2
    // and 3 have no action cells to read.
    document.table.sgrActions.SetColCount(2);
    EXPECT_EQ(RefusalOf(document, "C"),
              "The matrices do not match the descriptions; build the table again from the "
              "Conditions and Actions pages before generating code.");
}

TEST(CodeGenerator, GeneratesWhereOnlyTheCellTextsDiffer) {
    // Check Consistency reports these pairs, but x and X, and "-" and a blank, run the same
    // statements.
    CodegenDocument document;
    // Rules 0 and 1 are both Y and differ in the spelling of their marks: X against x in action 0,
    // "-" against a blank in action 1. The next step makes that blank an empty text, so the empty
    // cell is covered as well.
    document.Set({"YYN"}, {"Xx-", "- -"});
    document.table.sgrActions.SetCell(1, 1, "");
    // Makes sure that the table really holds a pair that Check Consistency reports. Without it,
    // the test could pass on a table that has no conflict to overlook.
    ASSERT_FALSE(document.table.FindContradiction().consistent);
    EXPECT_NE(GeneratedCode(document.table, LanguageNamed("C"), "t.dtf").find("a0();"),
              std::string::npos);
}

TEST(CodeGenerator, ActionsWithoutStatementsThatNoRuleMarksAreLeftOut) {
    // The last empty action line, as the build from the pages leaves it, has no statement.
    CodegenDocument document;
    // One statement for two actions. Action 1 gets none, which is accepted because both of its
    // cells are "-"; the refusal case MarkedWithoutStatement is the same situation with a mark.
    document.Set({"YN"}, {"X-", "--"}, {"a0();"});
    const std::string code = GeneratedCode(document.table, LanguageNamed("C"), "t.dtf");
    EXPECT_NE(code.find("//   \"Action 1\": no statement, never run"), std::string::npos) << code;
}

// Compared character by character, so the text starts right after the opening parenthesis and its
// blanks and line ends count. The tree asks IsMember first: rules 0 and 1 both give the discount,
// so BigOrder matters only for non-members, where rule 2 does nothing and rule 3 gives it. The
// statement appears without a semicolon because it is copied as the document holds it.
const char* const DiscountC = R"(// Generated by Verilune from "discount.dtf".
// decide takes the conditions in table order and runs the statements of the actions of the rule that matches, in table order.
//
// Conditions:
//   IsMember: "Member"
//   BigOrder: "Order over 100"
// Actions:
//   "Give discount": "GiveDiscount"

#include <stdbool.h>

void decide(bool IsMember, bool BigOrder) {
    if (IsMember) {
        GiveDiscount
    } else if (BigOrder) {
        // Not covered by the table: no rule matches, or the rule marks no action (see Check Completeness).
    } else {
        GiveDiscount
    }
}
)";

// The same tree as in C. The uncovered branch needs the pass, since Python does not accept a block
// that holds nothing but a comment.
const char* const DiscountPython = R"(# Generated by Verilune from "discount.dtf".
# decide takes the conditions in table order and runs the statements of the actions of the rule that matches, in table order.
#
# Conditions:
#   IsMember: "Member"
#   BigOrder: "Order over 100"
# Actions:
#   "Give discount": "GiveDiscount"

def decide(IsMember, BigOrder):
    if IsMember:
        GiveDiscount
    elif BigOrder:
        # Not covered by the table: no rule matches, or the rule marks no action (see Check Completeness).
        pass
    else:
        GiveDiscount
)";

// The table's path is given with its folders, while the expected header shows discount.dtf alone,
// so the code does not depend on where the table lies.
TEST(CodeGenerator, WritesTheDiscountTable) {
    CodegenDocument document;
    SetDiscount(document);
    EXPECT_EQ(GeneratedCode(document.table, LanguageNamed("C"), "/home/u/discount.dtf"), DiscountC);
    EXPECT_EQ(GeneratedCode(document.table, LanguageNamed("Python"), "/home/u/discount.dtf"),
              DiscountPython);
}

TEST(CodeGenerator, NamesTheJavaClassAfterItsFile) {
    CodegenDocument document;
    SetDiscount(document);
    const Language& java = LanguageNamed("Java");
    // Java wants a public class to bear the name of its file, so Discount.java gives a public
    // class Discount. The line break at the start of the searched text pins the declaration to the
    // beginning of a line.
    EXPECT_NE(GeneratedCode(document.table, java, "d.dtf", "/tmp/Discount.java")
                  .find("\npublic final class Discount {\n    static void decide(boolean IsMember, "
                        "boolean BigOrder) {\n"),
              std::string::npos);
    // my-discount is no Java identifier because of its hyphen. The class then takes a fixed name
    // and is not public, which Java allows in a file of another name.
    EXPECT_NE(GeneratedCode(document.table, java, "d.dtf", "/tmp/my-discount.java")
                  .find("\nfinal class DecisionTable {\n"),
              std::string::npos);
}

TEST(CodeGenerator, KeepsCommentsClosedWhateverTheTextsHold) {
    // A comment line ending in a backslash would swallow the next line in C; Java reads \u000a as
    // a line break even inside a comment. The action is marked nowhere, as C refuses to run a
    // statement ending in a backslash; the header shows it all the same.
    CodegenDocument document;
    document.Set({"YN"}, {"--"}, {"f(); // \\"});
    document.table.mmoConditions2.SetText("ends in \\\r\n");
    // Holds three hazards at once: a Unicode escape, comment delimiters, and the single byte E9,
    // which has to come out as the two UTF-8 bytes C3 A9.
    document.table.mmoActions2.SetText("\\u000a breaks */ /* \xE9\r\n");
    const std::string c = GeneratedCode(document.table, LanguageNamed("C"), "t.dtf");
    // The backslash stays as it is in C, because the closing quote after it keeps it from being
    // the last character of the line.
    EXPECT_NE(c.find("//   c0: \"ends in \\\"\n"), std::string::npos) << c;
    EXPECT_NE(c.find("//   \"\\u000a breaks */ /* \xC3\xA9\": \"f(); // \\\"\n"), std::string::npos)
        << c;
    const std::string java = GeneratedCode(document.table, LanguageNamed("Java"), "t.dtf");
    EXPECT_NE(java.find("//   \"\\\\u000a breaks"), std::string::npos) << java;
}

// Covers the writing on disk: the file holds exactly the text that GeneratedCode returns, and a
// later refusal for the same path leaves those bytes untouched.
TEST(CodeGenerator, WritesTheFileOrLeavesTheOldOne) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("out.c");
    CodegenDocument document;
    SetDiscount(document);
    GenerateCode(document.table, LanguageNamed("C"), "discount.dtf", path);
    EXPECT_EQ(testing_support::ReadBytes(path), DiscountC);

    // The repeated variable makes the next generation fail. As the file still equals DiscountC
    // afterwards, the refusal must come before the target is replaced or emptied.
    document.frmConditions.mmoCondVars.SetText("IsMember\r\nIsMember");
    EXPECT_THROW(GenerateCode(document.table, LanguageNamed("C"), "discount.dtf", path), Error);
    EXPECT_EQ(testing_support::ReadBytes(path), DiscountC);
    EXPECT_THROW(GenerateCode(document.table, LanguageNamed("C"), "discount.dtf",
                              folder.File("missing/out.c")),
                 Error);
}

TEST(CodeGenerator, TakesABackslashAtTheEndWhereItJoinsNothing) {
    struct Case {
        const char* language;
        const char* statements;
    };
    // Python does not join lines after a comment, and the quote in the second case lies inside the
    // comment, so it opens no string. The first C case has its backslash in an action that never
    // runs; in the second one, the end of the comment follows it. Java and JavaScript have no
    // joining of lines at all.
    for (const Case& accepted :
         {Case{"Python", "x()  # a comment \\\r\n"}, Case{"Python", "x()  # '\\\r\n"},
          Case{"C", "x();\r\nnever(); \\\r\n"}, Case{"C", "x(); /* \\ */\r\n"},
          Case{"Java", "x(); // \\\r\n"}, Case{"JavaScript", "x(); // \\\r\n"}}) {
        CodegenDocument document;
        // The second action is marked nowhere. The C case with never() relies on that, and so do
        // the cases that give a single statement and leave action 1 without one.
        document.Set({"YN"}, {"X-", "--"});
        document.frmActions.mmoActionStatements.SetText(accepted.statements);
        EXPECT_EQ(RefusalOf(document, accepted.language), "(generated)")
            << accepted.language << ": " << accepted.statements;
    }
}

TEST(CodeGenerator, EveryLanguageRefusesItsOwnReservedWordsAndTakesTheOthers) {
    for (const Language& language : Languages()) {
        // Without this, an empty word list would skip the inner loop and pass unnoticed.
        ASSERT_FALSE(language.reservedWords.empty());
        for (const std::string& word : language.reservedWords) {
            EXPECT_FALSE(language.IsIdentifier(word)) << language.name << " " << word;
        }
        // "_" with a capital is reserved in C, "_" with a small letter is not.
        EXPECT_TRUE(language.IsIdentifier("_member2")) << language.name;
    }
}

// Decision trees against the table's outcome on every input.

std::vector<std::uint32_t> OutcomesOf(const CodegenDocument& document) {
    const RuleSet rules = ReadRuleSet(document.table, LanguageNamed("C"));
    Evaluation evaluation = Evaluate(rules);
    // An outcome number per input has a meaning only if no two matching rules disagree, so tables
    // passed to this helper must be free of conflicts.
    EXPECT_FALSE(evaluation.ambiguity);
    return evaluation.outcomes;
}

// The fewest expected tests, by plain recursion over sub-tables: open is the set of untested
// conditions (bit mask), base fixes the others.
double Fewest(const std::vector<std::uint32_t>& outcomes, std::uint32_t base, std::uint32_t open) {
    // Steps through the non-empty subsets of open, largest first: for open 101 these are 101, 100
    // and 001. The empty subset is base itself. With open 0 the loop does not run and the result
    // is 0, which ends the recursion. base and open must share no bit.
    bool uniform = true;
    for (std::uint32_t subset = open; subset != 0; subset = (subset - 1) & open) {
        uniform = uniform && outcomes[base | subset] == outcomes[base];
    }
    if (uniform) {
        return 0;
    }
    // Larger than any real result, which is at most the number of open conditions.
    double best = 1e9;
    for (std::uint32_t rest = open; rest != 0; rest &= rest - 1) {
        // Isolates the lowest set bit: for rest 110 this is 010. The loop's step then clears that
        // bit, so each open condition is tried once as the first test.
        const std::uint32_t bit = rest & (~rest + 1);
        // One test now, plus the mean of both sides, as each answer is taken to be equally likely.
        // Nothing is remembered between calls, so n conditions can lead to 2^n * n! calls at the
        // bottom, 3840 for five; that is why callers should keep the tables small.
        const double tests =
            1 +
            (Fewest(outcomes, base, open & ~bit) + Fewest(outcomes, base | bit, open & ~bit)) / 2;
        best = tests < best ? tests : best;
    }
    return best;
}

void ExpectTreeAgrees(const ChosenTree& chosen, const std::vector<std::uint32_t>& outcomes,
                      int conditions) {
    // Goes through all inputs, not a sample. A failing ASSERT leaves this helper but not the test
    // that called it.
    for (std::uint32_t input = 0; input < outcomes.size(); ++input) {
        ASSERT_EQ(testing_support::Decide(chosen.tree, chosen.root, input, conditions),
                  outcomes[input])
            << "input " << input;
    }
    // The chosen tree may tie with the one that tests in table order but must not be worse. The
    // next check recomputes the cost from the tree, so the stored number cannot drift away from
    // it.
    EXPECT_LE(chosen.expectedTests, chosen.inOrderExpectedTests);
    EXPECT_DOUBLE_EQ(chosen.expectedTests, chosen.tree.ExpectedTests(chosen.root));
}

TEST(DecisionTrees, TheExactTreeHasTheFewestExpectedTests) {
    testing_support::RandomTables random(7);
    for (int round = 0; round < 60; ++round) {
        // Runs from 0 to 5 conditions, small enough for Fewest. With 0 there is a single input and
        // no test to make. As 6 is a multiple of 3, the number of conditions also fixes the kind
        // of table: 0 and 3 get Full, 1 and 4 Reduced, 2 and 5 Overlapping.
        const int conditions = round % 6;
        CodegenDocument document;
        if (round % 3 == 0) {
            random.Full(document, conditions, 3, 1 + round % 4);
        } else if (round % 3 == 1) {
            random.Reduced(document, conditions, 3, 1 + round % 5);
        } else {
            // Rules may overlap here but have to agree where they do, since OutcomesOf expects no
            // ambiguity.
            random.Overlapping(document, conditions, 3, 3 + round % 9);
        }
        const std::vector<std::uint32_t> outcomes = OutcomesOf(document);
        const ChosenTree chosen = BuildDecisionTree(outcomes, conditions);
        EXPECT_TRUE(chosen.exact);
        ExpectTreeAgrees(chosen, outcomes, conditions);
        // One bit per condition, all untested: 31 for five conditions and 0 for none.
        const std::uint32_t all = (std::uint32_t{1} << conditions) - 1;
        EXPECT_DOUBLE_EQ(chosen.expectedTests, Fewest(outcomes, 0, all)) << "round " << round;
    }
}

TEST(DecisionTrees, KnownFunctions) {
    // A function given directly as outcomes, without a document, with its expected cost worked out
    // by hand. The first condition is the highest bit of the input and the last one is bit 0.
    struct Known {
        int conditions;
        std::function<std::uint32_t(std::uint32_t)> outcome;
        double expected;
    };
    // The costs are means over all inputs. The parity of four needs all four tests on each path.
    // For x == 0 with three conditions, the second test is needed half the time and the third a
    // quarter: 1 + 0.5 + 0.25 = 1.75. In the last function, half the inputs end after the first
    // condition and the rest need one more test: 1 + 0.5 = 1.5.
    const std::vector<Known> known = {
        {3, [](std::uint32_t) { return 1u; }, 0.0},
        {4, [](std::uint32_t x) { return (x >> 1) & 1u; }, 1.0}, // one condition
        {4, [](std::uint32_t x) { return (x ^ (x >> 1) ^ (x >> 2) ^ (x >> 3)) & 1u; }, 4.0},
        {3, [](std::uint32_t x) { return x == 0 ? 1u : 0u; }, 1.75},               // all must hold
        {5, [](std::uint32_t x) { return (x & 0x10) != 0 ? 0u : (x & 1u); }, 1.5}, // first, last
    };
    for (const Known& function : known) {
        std::vector<std::uint32_t> outcomes(std::size_t{1} << function.conditions);
        for (std::uint32_t input = 0; input < outcomes.size(); ++input) {
            outcomes[input] = function.outcome(input);
        }
        const ChosenTree chosen = BuildDecisionTree(outcomes, function.conditions);
        ExpectTreeAgrees(chosen, outcomes, function.conditions);
        EXPECT_DOUBLE_EQ(chosen.expectedTests, function.expected);
    }
}

TEST(DecisionTrees, GreedyTreesAgreeAndNeverLoseToTableOrder) {
    testing_support::RandomTables random(11);
    const TreeOptions greedy{4, 3}; // forces the greedy top on small tables
    for (int round = 0; round < 24; ++round) {
        // From 6 to 12 conditions, so up to 4096 inputs are compared for each tree.
        const int conditions = 6 + round % 7;
        CodegenDocument document;
        if (round % 2 == 0) {
            random.Reduced(document, conditions, 4, 2 + round % 7);
        } else {
            random.Full(document, conditions, 2, 2 + round % 3);
        }
        const std::vector<std::uint32_t> outcomes = OutcomesOf(document);
        const ChosenTree chosen = BuildDecisionTree(outcomes, conditions, greedy);
        ExpectTreeAgrees(chosen, outcomes, conditions);
        // The tree built with the default options may be cheaper or equal, never dearer. The small
        // slack absorbs rounding, as equal costs can be summed in a different order.
        EXPECT_GE(chosen.expectedTests + 1e-12,
                  BuildDecisionTree(outcomes, conditions).expectedTests);
    }
}

TEST(DecisionTrees, NoTestHasTwoEqualSides) {
    // Condition 1 changes nothing: the tree never tests it.
    std::vector<std::uint32_t> outcomes(8);
    for (std::uint32_t input = 0; input < 8; ++input) {
        // The outcome is the exclusive or of bits 2 and 0, which are conditions 0 and 2. Bit 1,
        // the middle condition, has no influence.
        outcomes[input] = ((input >> 2) ^ input) & 1u;
    }
    // Runs the check under the default options and under the smallest ones, so the rule must hold
    // however the tree is built.
    for (const TreeOptions& options : {TreeOptions{}, TreeOptions{0, 0}}) {
        const ChosenTree chosen = BuildDecisionTree(outcomes, 3, options);
        for (std::size_t node = 0; node < chosen.tree.Size(); ++node) {
            const DecisionTree::Node& at = chosen.tree.At(static_cast<int>(node));
            EXPECT_NE(at.condition, 1);
            // Leaves carry a negative condition and have no sides to compare. In a test node,
            // equal sides would mean a question whose answer changes nothing.
            if (at.condition >= 0) {
                EXPECT_NE(at.yes, at.no);
            }
        }
        // Neither of the two conditions decides the outcome alone, so each path asks both.
        EXPECT_DOUBLE_EQ(chosen.expectedTests, 2.0);
    }
}

TEST(Evaluation, MatchesTheReferenceOnRandomTables) {
    testing_support::RandomTables random(3);
    for (int round = 0; round < 40; ++round) {
        CodegenDocument document;
        const int conditions = 1 + round % 8;
        random.Overlapping(document, conditions, 3, 4 + round % 12);
        const RuleSet rules = ReadRuleSet(document.table, LanguageNamed("C"));
        const Evaluation evaluation = Evaluate(rules);
        const std::vector<std::string> expected = testing_support::ReferenceActions(document);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same input.
        ASSERT_EQ(evaluation.outcomes.size(), expected.size());
        for (std::size_t input = 0; input < expected.size(); ++input) {
            std::string actions;
            // Outcome numbers are internal to Evaluate, so they are translated into lists of
            // actions before comparing. Actions 0 and 2 give " 0 2", and an input without actions
            // gives an empty string.
            for (const int action : rules.outcomes[evaluation.outcomes[input]]) {
                actions += " " + std::to_string(action);
            }
            EXPECT_EQ(actions, expected[input]) << "round " << round << " input " << input;
        }
    }
}

// 2^17 rules over 20 conditions, each with 8 cells and 12 "-", all marking the same action. With
// distinct cells they match 2^29 inputs in all, past the budget; repeated, they cost nothing.
void SetWideRules(CodegenDocument& document, bool distinct) {
    const int rules = 1 << 17;
    // Collects the 512 smallest masks with exactly eight bits set, beginning with 255. With 256
    // Y/N patterns for each, they give 512 * 256 = 2^17 distinct rules.
    std::vector<std::uint32_t> cares;
    for (std::uint32_t mask = 0; cares.size() < 512; ++mask) {
        if (__builtin_popcount(mask) == 8) {
            cares.push_back(mask);
        }
    }
    std::vector<std::string> variables;
    for (int i = 0; i < 20; ++i) {
        variables.push_back("c" + std::to_string(i));
    }
    // Starts from a tiny valid table and then enlarges its parts. The descriptions, the variables
    // and both grids must all end up at 20 conditions and the same number of rules, or the table
    // would be refused for not matching.
    document.Set({"YN"}, {"XX"});
    document.table.mmoConditions2.SetText(Joined(variables));
    document.frmConditions.mmoCondVars.SetText(Joined(variables));
    StringGrid& conditions = document.table.sgrConditions;
    conditions.SetSize(rules, 20);
    document.table.sgrActions.SetSize(rules, 1);
    for (int rule = 0; rule < rules; ++rule) {
        const int pattern = distinct ? rule : 0;
        // The upper bits of the pattern, 0 to 511, pick the mask, and the lower eight pick the
        // values. Pattern 0 for all rules gives identical ones: Y in rows 0 to 7 and "-"
        // elsewhere.
        const std::uint32_t care = cares[static_cast<std::size_t>(pattern >> 8)];
        int nextValueBit = 0;
        for (int row = 0; row < 20; ++row) {
            const char* cell = "-";
            if ((care >> row) & 1u) {
                // The value bit advances only on rows that the mask selects, so the eight cells
                // use bits 0 to 7 exactly once. Pattern 0x105 takes the second mask, 101111111,
                // and the value 00000101, which puts N in rows 0 and 2 and Y in the other six.
                cell = ((pattern >> nextValueBit++) & 1) != 0 ? "N" : "Y";
            }
            conditions.SetCell(rule, row, cell);
        }
        // The same mark in all rules keeps them in agreement, so a refusal cannot come from
        // ambiguity.
        document.table.sgrActions.SetCell(rule, 0, "X");
    }
}

TEST(Evaluation, RefusesRulesThatOverlapPastItsBudget) {
    CodegenDocument document;
    SetWideRules(document, true);
    EXPECT_EQ(RefusalOf(document, "C"),
              "The rules of this table overlap too much to generate code from.");
    // The same number of rules and conditions, now all alike, is accepted and yields one outcome
    // for each of the 2^20 inputs. What the refusal above depends on is therefore the overlap of
    // distinct rules, not the size of the table.
    SetWideRules(document, false);
    EXPECT_EQ(Evaluate(ReadRuleSet(document.table, LanguageNamed("C"))).outcomes.size(),
              std::size_t{1} << 20);
}

} // namespace
} // namespace verilune
