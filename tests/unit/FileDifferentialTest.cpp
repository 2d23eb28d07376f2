// The table file reader against the plain one, on many random files: tags in and out of place,
// line breaks of every kind, NUL bytes, rows of any length. Both must fill the document alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SameGrid.h"
#include "oracle/StraightforwardTableFile.h"
#include "support/TestFiles.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::ExpectSameGrid;

using testing_support::TempFolder;
using testing_support::WriteBytes;

class RandomTableFile {
public:
    explicit RandomTableFile(std::uint32_t seed) : random_(seed) {}

    std::string Text() {
        static const char* const breaks[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r"};
        // A first line as long as the table block's name makes the block, should it miss its
        // opening tag, start inside the line break.
        std::string text = Below(8) == 0 ? std::string(13, 'Q') + "\r\n" : "";
        // Half the files hold nothing but CR LF line breaks, as the program writes them.
        const bool asWritten = Below(2) == 0;
        for (int line = 0, lines = Below(40); line < lines; ++line) {
            text += Line();
            if (!asWritten && Below(30) == 0) {
                text += std::string(1, '\0') + "after the NUL";
            }
            text += breaks[asWritten ? 0 : Below(6)];
        }
        if (Below(4) == 0) {
            text += Line(); // the last line without a line break
        }
        return text;
    }

private:
    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }

    std::string Line() {
        static const char* const blocks[] = {"DecisionTable", "ConditionList",    "ConditionVars",
                                             "ActionList",    "ActionStatements", "DecisionGrid",
                                             "ActionGrid"};
        static const char* const items[] = {"ConditionItem",   "ConditionVar", "ActionItem",
                                            "ActionStatement", "DecisionRow",  "ActionRow"};
        // Block tags mostly stand alone, now and then inside a line of other text.
        const auto around = [this](const std::string& tag) {
            return (Below(4) == 0 ? Cells() : "") + tag + (Below(4) == 0 ? Cells() : "");
        };
        switch (Below(8)) {
        case 0:
            return around(std::string("<") + blocks[Below(7)] + ">");
        case 1:
            return around(std::string("</") + blocks[Below(7)] + ">");
        case 2:
            return "";
        case 3:
            return Cells(); // an item line without its tags
        default: {
            const std::string item = items[Below(6)];
            const std::string open = Below(10) == 0 ? "" : "<" + item + ">";
            const std::string close = Below(10) == 0 ? "" : "</" + item + ">";
            return (Below(6) == 0 ? " " : "") + open + Cells() + close;
        }
        }
    }

    std::string Cells() {
        static const char cells[] = "YNX-x <>/";
        std::string text;
        for (int k = 0, length = Below(12); k < length; ++k) {
            text += cells[Below(sizeof cells - 1)];
        }
        return text;
    }

    std::mt19937 random_;
};

struct Document {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

// The plain test for a file that is no table file: none of the tags in the text up to a NUL.
bool HoldsNoTag(const std::string& text) {
    const std::string seen = text.substr(0, text.find('\0'));
    for (const char* name :
         {"DecisionTable", "ConditionList", "ConditionItem", "ConditionVars", "ConditionVar",
          "ActionList", "ActionItem", "ActionStatements", "ActionStatement", "DecisionGrid",
          "DecisionRow", "ActionGrid", "ActionRow"}) {
        const std::string open = std::string("<") + name + ">";
        const std::string close = std::string("</") + name + ">";
        if (seen.find(open) != std::string::npos || seen.find(close) != std::string::npos) {
            return false;
        }
    }
    return true;
}

void ExpectSameLoad(const std::string& path, const std::string& what) {
    Document fast;
    Document plain;
    fast.table.MarkChanged();
    fast.table.LoadTable(path, testing_support::UnsharedFileCalls());
    oracle::LoadTableByLines(plain.table, plain.frmConditions, plain.frmActions, path);
    EXPECT_EQ(fast.table.mmoConditions2.Text(), plain.table.mmoConditions2.Text()) << what;
    EXPECT_EQ(fast.frmConditions.mmoCondVars.Text(), plain.frmConditions.mmoCondVars.Text())
        << what;
    EXPECT_EQ(fast.table.mmoActions2.Text(), plain.table.mmoActions2.Text()) << what;
    EXPECT_EQ(fast.frmActions.mmoActionStatements.Text(),
              plain.frmActions.mmoActionStatements.Text())
        << what;
    ExpectSameGrid(fast.table.sgrConditions, plain.table.sgrConditions, what + ", conditions", 16,
                   8);
    ExpectSameGrid(fast.table.sgrActions, plain.table.sgrActions, what + ", actions", 16, 8);
    EXPECT_FALSE(fast.table.Modified()) << what;
}

TEST(FileDifferential, LineBreaksOfEveryKindAndBlocksThatStartInsideOne) {
    const TempFolder folder;
    const std::string path = folder.File("case.dtf");
    const std::string table =
        "<DecisionTable>\r\n<ConditionList>\r\n<ConditionItem>C</ConditionItem>"
        "\r\n</ConditionList>\r\n<DecisionGrid>\r\n<DecisionRow>YN</DecisionRow>"
        "\r\n</DecisionGrid>\r\n</DecisionTable>";
    const std::string cases[] = {
        table + "\r\n",
        table, // no final line break
        "<DecisionTable>\n<ConditionList>\n<ConditionItem>C</ConditionItem>\r</ConditionList>"
        "\n\r\n<DecisionGrid>\r<DecisionRow>NY</DecisionRow>\n</DecisionGrid>\r</DecisionTable>\n",
        table.substr(0, 40) + std::string(1, '\0') + table.substr(40),
        // A grid block that ends inside a line is read from its lines made anew, the other one
        // from the file.
        "<DecisionTable>\r\n<ConditionList>\r\n<ConditionItem>C</ConditionItem>\r\n"
        "</ConditionList>\r\n<ActionList>\r\n<ActionItem>A</ActionItem>\r\n</ActionList>\r\n"
        "<DecisionGrid>\r\n<DecisionRow>YN</DecisionRow></DecisionGrid>\r\n<ActionGrid>\r\n"
        "<ActionRow>X-</ActionRow>\r\n</ActionGrid>\r\n</DecisionTable>\r\n",
        // Without its opening tag the table block starts at character 15, inside the line
        // break, and so does the action list inside it: the item is read from one character on.
        "QQQQQQQQQQQQQ\r\nabcdefghijklmnopqrstuvwxyz</ActionItem>\r\n</ActionList>\r\n"
        "</DecisionTable>\r\n",
    };
    for (const std::string& text : cases) {
        WriteBytes(path, text);
        ExpectSameLoad(path, text);
    }
}

TEST(FileDifferential, TheReaderAgreesWithThePlainOneOnRandomFiles) {
    const TempFolder folder;
    const std::string path = folder.File("random.dtf");
    constexpr std::uint32_t Files = 1500;
    std::uint32_t refused = 0;
    for (std::uint32_t seed = 1; seed <= Files && !testing::Test::HasFailure(); ++seed) {
        RandomTableFile random(seed);
        const std::string text = random.Text();
        WriteBytes(path, text);
        try {
            ExpectSameLoad(path, "seed " + std::to_string(seed));
        } catch (const Error& error) {
            // Beyond the bounds the plain reader does not go, nor to files without a single tag;
            // the refusals have their own tests.
            if (HoldsNoTag(text)) {
                EXPECT_EQ(error.what(), "Cannot open file " + path) << "seed " << seed;
            } else {
                EXPECT_STREQ(error.what(), "A decision table can have at most 20 conditions.");
            }
            ++refused;
        }
    }
    EXPECT_LT(refused, Files / 10);
}

} // namespace
} // namespace verilune
