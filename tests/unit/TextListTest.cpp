/*
 * Checks how a TextList splits its text into lines and how edits change that text. Most tests
 * compare the exact text as well as the lines, because whether the last line ends in a break
 * decides what Append and Delete leave behind.
 */
#include "units/TextList.h"

#include <gtest/gtest.h>

#include "units/Error.h"

namespace verilune {
namespace {

struct LinesCase {
    const char* text;
    std::vector<std::string> lines;
};

class TextListLines : public testing::TestWithParam<LinesCase> {};

// A break ends a line and does not start another, so "A\r\n" is one line, while a second break
// after "B\r\n" adds an empty one.
TEST_P(TextListLines, CountsAndSplitsAsTheTextBoxDoes) {
    const TextList list(GetParam().text);
    EXPECT_EQ(list.Count(), static_cast<int>(GetParam().lines.size()));
    EXPECT_EQ(list.Lines(), GetParam().lines);
    EXPECT_EQ(list.Text(), GetParam().text) << "the text is stored as typed";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TextListLines,
    testing::Values(LinesCase{"", {}}, LinesCase{"\r\n", {""}}, LinesCase{"A", {"A"}},
                    LinesCase{"A\r\n", {"A"}}, LinesCase{"A\r\nB", {"A", "B"}},
                    LinesCase{"A\r\nB\r\n", {"A", "B"}},
                    LinesCase{"A\r\nB\r\n\r\n", {"A", "B", ""}},
                    LinesCase{"A\r\n\r\nB\r\n", {"A", "", "B"}},
                    // Lone CR and LF break lines too, as pasted text may carry them.
                    LinesCase{"A\nB\rC\r\n", {"A", "B", "C"}}));

// After text with an open end the break goes in front of the new line, and the end stays open: "A"
// becomes "A\r\nX".
TEST(TextList, AppendAddsOneLineWhateverTheEndOfTheText) {
    struct Case {
        const char* before;
        const char* line;
        const char* after;
    };
    const Case cases[] = {
        {"", "X", "X\r\n"}, {"A\r\n", "X", "A\r\nX\r\n"}, {"A", "X", "A\r\nX"},
        {"", "", "\r\n"},   {"", "P\r\nQ", "P\r\nQ\r\n"},
    };
    for (const Case& c : cases) {
        TextList list(c.before);
        list.Append(c.line);
        EXPECT_EQ(list.Text(), c.after) << "appending '" << c.line << "' to '" << c.before << "'";
    }
}

TEST(TextList, AppendingALineWithBreaksGivesSeveralLines) {
    TextList list("A\r\n");
    // Append adds its own break after the one already in the argument, which gives the empty
    // fourth line.
    list.Append("B\r\nC\r\n");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"A", "B", "C", ""}));
}

TEST(TextList, DeleteRemovesTheLineAndItsBreak) {
    TextList list("A\r\nB\r\nC");
    list.Delete(1);
    EXPECT_EQ(list.Text(), "A\r\nC");
    // The last line has no break of its own, and the one after A stays.
    list.Delete(1);
    EXPECT_EQ(list.Text(), "A\r\n");
    EXPECT_THROW(list.Delete(1), Error);
}

TEST(TextList, LineOutsideTheListIsAListIndexError) {
    const TextList list("A\r\nB");
    EXPECT_EQ(list.Line(1), "B");
    try {
        (void)list.Line(2);
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (2)");
    }
}

TEST(TextList, DeleteLinesWhereKeepsTheOtherLinesExactly) {
    TextList list("\r\n A \r\n\r\nB\r\n ");
    // Lines are compared whole, so " A " stays although " " goes.
    list.DeleteLinesWhere([](std::string_view line) { return line.empty() || line == " "; });
    EXPECT_EQ(list.Text(), " A \r\nB\r\n");
}

TEST(TextList, ANulEndsTheText) {
    // The length is passed because a plain literal would already end at the NUL.
    TextList list(std::string("A\0B", 3));
    EXPECT_EQ(list.Text(), "A");
    list.Append(std::string("C\0D", 3));
    EXPECT_EQ(list.Text(), "A\r\nC");
}

} // namespace
} // namespace verilune
