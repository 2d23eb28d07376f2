// What the code generator refuses to generate, and how it names the place: ambiguous rules,
// names a language takes for itself, statements that would join the next line, matrices that do
// not match their descriptions.

#include <gtest/gtest.h>

#include "codegen/CodeGenerator.h"
#include "codegen/Language.h"
#include "support/CodegenTables.h"
#include "unit/CodegenSupport.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;
using testing_support::RefusalOf;
using testing_support::SetDiscount;

// One table and the exact message it must be refused with. The rows fill these fields by position,
// and variables and statements are neighbours of the same type, so swapping them still compiles
// but tests another refusal.
struct RefusalCase {
    // Becomes the suffix of the generated test name, so it must be unique among the rows and hold
    // nothing but letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::string> conditions;
    // Laid out like the conditions. {"X--XX", "-XX--"} gives rule 0 the first action, rule 1 the
    // second and rule 4 the first again.
    std::vector<std::string> actions;
    std::string variables;  // empty: c0, c1, ...
    std::string statements; // empty: a0();, a1();, ...
    // Goes to FindLanguage through LanguageNamed, so it must be spelled as the language list has
    // it. The messages repeat the same spelling.
    const char* language;
    // Compared in full, so a changed word in the generator's message fails the rows that expect
    // it.
    std::string message;
};

// Holds no state of its own; the test body builds a fresh document for each row, so no row sees
// another's texts.
class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesThePlace) {
    const RefusalCase& refusal = GetParam();
    CodegenDocument document;
    document.Set(refusal.conditions, refusal.actions);
    // An empty field keeps the default names that come with Set, so a row cannot ask for an empty
    // memo this way. BlankVariable therefore passes blanks and a line break to get a line without
    // a name. The text has to be put in after Set to replace the defaults.
    if (!refusal.variables.empty()) {
        document.frmConditions.mmoCondVars.SetText(refusal.variables);
    }
    // Same convention as for the variables: empty keeps the a0();, a1(); defaults, which lets the
    // rows about variables and cells reach their own refusal without a complaint about missing
    // statements.
    if (!refusal.statements.empty()) {
        document.frmActions.mmoActionStatements.SetText(refusal.statements);
    }
    // RefusalOf returns "(generated)" when no Error is thrown, so a table that is wrongly accepted
    // fails here with that text beside the expected message.
    EXPECT_EQ(RefusalOf(document, refusal.language), refusal.message);
}

// Shared by two rows. In {"YY", "-N"} rule 0 is Y,- and rule 1 is Y,N, so the input Y,N fits both,
// yet only rule 0 has an X. In {"-Y"} rule 0 has no condition that matters and therefore also
// takes the Y of rule 1. Overlap alone is not the reason for refusal; the actions must differ as
// well.
const std::string Ambiguous01 = "Rules 0 and 1 match a common input with different actions; code "
                                "generated from them would depend on their order.";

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

// Covers a table whose grids and texts have drifted apart, which the parameterized rows cannot
// express because Set builds both together.
TEST(CodeGenerator, RefusesMatricesThatDoNotMatchTheDescriptions) {
    CodegenDocument document;
    // Starts from a complete table, so that the column count changed next is the one thing that
    // can cause the refusal.
    SetDiscount(document);
    // Alters the action grid alone; the condition grid still holds four rules and the descriptions
    // stay as they were.
    document.table.sgrActions.SetColCount(2);
    EXPECT_EQ(RefusalOf(document, "C"),
              "The matrices do not match the descriptions; build the table again from the "
              "Conditions and Actions pages before generating code.");
}

TEST(CodeGenerator, TakesABackslashAtTheEndWhereItJoinsNothing) {
    struct Case {
        const char* language;
        const char* statements;
    };
    // The element type is spelled out in the list because a range-for over bare braces could not
    // deduce it.
    for (const Case& accepted :
         {Case{"Python", "x()  # a comment \\\r\n"}, Case{"Python", "x()  # '\\\r\n"},
          Case{"C", "x();\r\nnever(); \\\r\n"}, Case{"C", "x(); /* \\ */\r\n"},
          Case{"Java", "x(); // \\\r\n"}, Case{"JavaScript", "x(); // \\\r\n"}}) {
        CodegenDocument document;
        // The second action line is marked in no rule. That is why never(); may end in a backslash
        // in C, and why the cases with a single statement are not refused for lacking a second.
        document.Set({"YN"}, {"X-", "--"});
        document.frmActions.mmoActionStatements.SetText(accepted.statements);
        // Shows that no Error was thrown; the generated code itself is not examined.
        EXPECT_EQ(RefusalOf(document, accepted.language), "(generated)")
            << accepted.language << ": " << accepted.statements;
    }
}

// Walks the languages' own tables, so a word added to a list is covered without touching this
// test. On the accepting side it tries one name, _member2, rather than the reserved words of other
// languages.
TEST(CodeGenerator, EveryLanguageRefusesItsOwnReservedWordsAndTakesTheOthers) {
    for (const Language& language : Languages()) {
        // Without this an empty list would skip the inner loop and pass unnoticed.
        ASSERT_FALSE(language.reservedWords.empty());
        for (const std::string& word : language.reservedWords) {
            // IsIdentifier must say no to reserved words too, not just to badly formed names. The
            // generator words the two cases differently, "is a reserved word of" and "is not a
            // valid name in", so its answer alone does not tell them apart.
            EXPECT_FALSE(language.IsIdentifier(word)) << language.name << " " << word;
        }
        // "_" with a capital is reserved in C, "_" with a small letter is not.
        EXPECT_TRUE(language.IsIdentifier("_member2")) << language.name;
    }
}

} // namespace
} // namespace verilune
