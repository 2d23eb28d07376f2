/*
 * Pins down the edge cases of the string, file name and tag helpers, mostly as tables of cases
 * that a loop runs and labels with the input. Positions count from 1, and 0 means not found. The
 * tag cases depend on the same position rules, so a change to how a missing part is reported can
 * show up in several tests.
 */
#include <gtest/gtest.h>

#include "units/UnitFileFunctions.h"
#include "units/UnitXMLFunctions.h"
#include "units/UstrFunctions.h"

namespace verilune {
namespace {

// Copies the list into a vector, which EXPECT_EQ can compare and print whole.
std::vector<std::string> LinesOf(const StringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        lines.push_back(list.Get(i));
    }
    return lines;
}

// A start of 0 acts like 1, a count past the end stops at the end ("ef" from position 5), and a
// zero or negative count gives an empty string.
TEST(UstrFunctions, PrimitivesClampAsDocumented) {
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("a", ""), 0);
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 5, 10), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 2, 0), "");
    EXPECT_EQ(Copy("abcdef", 2, -3), "");
}

// An empty part is found just past the end, so "abc" gives 4 and "" gives 1, whereas Pos gives 0
// for an empty part.
TEST(UstrFunctions, LastPos) {
    struct Case {
        const char* part;
        const char* text;
        long long position;
    };
    const Case cases[] = {
        {".", "loans.old.dtf", 10},
        {".", "loans", 0},
        {"ab", "abcab", 4},
        {"", "abc", 4},
        {"", "", 1},
        {"x", "", 0},
        {"abcd", "abc", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LastPos(c.part, c.text), c.position) << c.part << " in " << c.text;
    }
}

// The result is true when none of the lines occurs in the text, with case respected. Empty lines
// are skipped, so a list of nothing else gives true.
TEST(UstrFunctions, NoLineInLooksForTheLinesInsideTheText) {
    struct Case {
        std::vector<std::string> lines;
        const char* text;
        bool noLine;
    };
    const Case cases[] = {
        {{"-", "", "-"}, "xX", true}, {{"-", "X"}, "xX", false}, {{"x"}, "xX", false},
        {{"xX"}, "xX", false},        {{"XX"}, "xX", true},      {{"x "}, "xX", true},
        {{"Xx"}, "xX", true},         {{}, "xX", true},          {{"", ""}, "xX", true},
        {{" "}, "a b", false}, // a line of blanks is not skipped
    };
    for (const Case& c : cases) {
        StringList lines;
        for (const std::string& line : c.lines) {
            lines.Add(line);
        }
        EXPECT_EQ(NoLineIn(lines, c.text), c.noLine) << "text " << c.text;
    }
}

// Whatever follows the last dot is replaced, wherever that dot stands, and a name without a dot is
// replaced whole.
TEST(UnitFileFunctions, ReplaceExtension) {
    struct Case {
        const char* name;
        const char* replaced;
    };
    const Case cases[] = {
        {"C:\\data\\loans.dtf", "C:\\data\\loans.html"},
        {"a.b.c", "a.b.html"},
        {"loans.", "loans.html"},
        {"C:\\my.docs\\loans", "C:\\my.html"},
        {"C:\\data\\loans", "html"},
        {"", "html"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        ReplaceExtension(name, "html");
        EXPECT_EQ(name, c.replaced) << c.name;
    }
}

// The name may carry either angle bracket, both or none. The first line of the block is the rest
// of the opening tag's line, empty for "<A>" and "z" for "<A>z". With no opening tag, the block
// starts at the position equal to the tag's length: "<A>" has 3 characters, so "abc" gives "c".
// With no closing tag the block is empty.
TEST(UnitXMLFunctions, ExtractTagBlock) {
    struct Case {
        std::vector<std::string> lines;
        const char* name;
        std::vector<std::string> block;
    };
    const Case cases[] = {
        {{"<A>", "x", "</A>"}, "A", {"", "x"}},
        {{"<A>", "x", "</A>"}, "<A>", {"", "x"}},
        {{"<A>", "x", "</A>"}, "<A", {"", "x"}},
        {{"<A>", "x", "</A>"}, "A>", {"", "x"}},
        {{"<A>", "x"}, "A", {}},
        {{"abc", "x", "</A>"}, "A", {"c", "x"}},
        {{"abc", "x"}, "A", {}},
        {{"</A>", "<A>", "y", "</A>"}, "A", {"", "y"}}, // a closing tag in front is not seen
        {{"<A>z", "</A>"}, "A", {"z"}},
        {{"<ConditionVars>", "v", "</ConditionVars>"}, "ConditionVar", {}},
    };
    for (const Case& c : cases) {
        StringList lines;
        for (const std::string& line : c.lines) {
            lines.Add(line);
        }
        EXPECT_EQ(LinesOf(ExtractTagBlock(lines, c.name)), c.block) << lines.Text();
    }
}

// The same rules within one line: "xyz</B>" gives "z", from position 3. The first closing tag ends
// the value, and ConditionVar does not match ConditionVars because the bracket is part of the tag.
TEST(UnitXMLFunctions, ExtractTagValue) {
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"<ConditionItem>Member</ConditionItem>", "ConditionItem", "Member"},
        {"  <B>v</B> tail", "B", "v"},
        {"<B>a</B><B>b</B>", "B", "a"},
        {"<B>v", "B", ""},
        {"xyz</B>", "B", "z"},
        {"<B></B>", "<B>", ""},
        {"<ConditionVar>v</ConditionVar>", "ConditionVars", ""},
        {"<ConditionVars>v</ConditionVars>", "ConditionVar", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractTagValue(c.text, c.name), c.value) << c.text;
    }
}

} // namespace
} // namespace verilune
