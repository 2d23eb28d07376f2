// Files no well-behaved writer makes: each one reads to its defined result or is refused with a
// clear message and nothing changed, and never crashes, hangs or eats memory. The small ones are
// fixtures in tests/data/hostile/; the large ones are made at run time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HostileFiles.h"
#include "TableDocument.h"
#include "support/TestFiles.h"

namespace verilune {
namespace {

using namespace testing_support;

// Action lines, then as many row lines: a million short lines.
constexpr std::size_t ManyActions = 500000;
constexpr std::size_t FiftyMegabytes = std::size_t{50} << 20;

enum class Reader { LoadTable, ImportBttFile };

using Rows = std::vector<std::string>;

// What a file reads as: the table copies and the cells inside each matrix's size.
struct Outcome {
    std::string conditions;
    std::string actions;
    Rows conditionRows;
    Rows actionRows;
};

// Gives the file's path, making the file in the test's folder when it is not a fixture.
using FileMaker = std::function<std::string(const TempFolder&)>;

struct HostileCase {
    const char* name;
    Reader reader;
    FileMaker file;
    std::string refusal; // the message when the file is refused, else empty
    // The outcome is made on demand, since for the large files it is large too.
    std::function<Outcome()> outcome;
    // What else the result must hold, beyond the outcome.
    std::function<void(const TfrmDecisionTable&)> alsoCheck;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

HostileCase Refused(const char* name, Reader reader, FileMaker file, const char* message) {
    return {name, reader, std::move(file), message, {}, {}};
}

HostileCase ReadsAs(const char* name, Reader reader, FileMaker file,
                    std::function<Outcome()> outcome,
                    std::function<void(const TfrmDecisionTable&)> alsoCheck = {}) {
    return {name, reader, std::move(file), "", std::move(outcome), std::move(alsoCheck)};
}

FileMaker Fixture(const char* name) {
    return [name](const TempFolder&) { return DataFile(std::string("hostile/") + name); };
}

FileMaker Made(const char* name, void (*write)(const std::string&, std::size_t), std::size_t size) {
    return [=](const TempFolder& folder) {
        const std::string path = folder.File(name);
        write(path, size);
        return path;
    };
}

std::function<Outcome()> Reads(Outcome outcome) {
    return [outcome] { return outcome; };
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

const char* const Discount = "Member\r\nOrder over 100\r\n";
const Outcome DiscountTable{Discount, "Give discount\r\n", {"YYNN", "YNYN"}, {"XX-X"}};
// A plan file holds no condition rows: they are built.
const Outcome DiscountPlan = DiscountTable;
// Nothing of the table is read: the load empties everything.
const Outcome EmptyLoad{"", "", {".."}, {".."}};

const char* const TooManyConditions = "A decision table can have at most 20 conditions.";
const char* const TooLarge = "The decision table is too large.";
// The file's path takes the place of %s.
const char* const CannotOpen = "Cannot open file %s";
// A plan of fewer than two lines ends before its first record line.
const char* const NoLineOne = "List index out of bounds (1)";

// The surplus marks of the 50 MB row are kept outside the matrix's size.
void FiftyMegabyteRowKept(const TfrmDecisionTable& table) {
    EXPECT_EQ(table.sgrActions.Cell(static_cast<int>(FiftyMegabytes) - 1, 0), "X");
    EXPECT_EQ(table.sgrActions.Cell(static_cast<int>(FiftyMegabytes), 0), "");
}

std::vector<HostileCase> Cases() {
    const Reader load = Reader::LoadTable;
    const Reader import = Reader::ImportBttFile;
    return {
        // Beyond the bounds.
        Refused("TwentyOneConditions", load, Fixture("21-conditions.dtf"), TooManyConditions),
        Refused("TwentyOneConditionsPlan", import, Fixture("21-conditions.btt"), TooManyConditions),
        // 2^20 rules by 300 action rows, claimed by a file of 8 KB.
        Refused("RowsFarOut", load, Fixture("rows-far-out.dtf"), TooLarge),
        Refused("RowsFarOutPlan", import, Fixture("rows-far-out.btt"), TooLarge),
        // A row of 16 million rules by 20 action rows.
        Refused(
            "WideRowsFarOut", load,
            [](const TempFolder& folder) {
                const std::string path = folder.File("wide.dtf");
                WriteWideTable(path, std::size_t{16} << 20, 20);
                return path;
            },
            TooLarge),

        // Many lines, long lines.
        // Not a tag in them: not table files at all.
        Refused("MillionEmptyLines", load, Made("empty.dtf", WriteEmptyLines, 1000000), CannotOpen),
        // Not a record line in them: not plan files either.
        Refused("MillionEmptyLinesPlan", import, Made("empty.btt", WriteEmptyLines, 1000000),
                CannotOpen),
        ReadsAs("MillionShortLines", load, Made("many.dtf", WriteManyActionsTable, ManyActions),
                [] {
                    return Outcome{
                        "A\r\n", Repeated("a\r\n", ManyActions), {"YY"}, Rows(ManyActions, "X-")};
                }),
        ReadsAs("MillionShortLinesPlan", import,
                Made("many.btt", WriteManyActionsPlan, ManyActions),
                [] {
                    return Outcome{
                        "A\r\n", Repeated("a\r\n", ManyActions), {"YN"}, Rows(ManyActions, "X-")};
                }),
        Refused("FiftyMegabyteLine", load, Made("line.dtf", WriteOneLongLine, FiftyMegabytes),
                CannotOpen),
        Refused("FiftyMegabyteLinePlan", import, Made("line.btt", WriteOneLongLine, FiftyMegabytes),
                NoLineOne),
        ReadsAs("FiftyMegabyteRow", load, Made("row.dtf", WriteLongActionRowTable, FiftyMegabytes),
                Reads({"A\r\n", "a\r\n", {"YY"}, {"XX"}}), FiftyMegabyteRowKept),
        ReadsAs(
            "FiftyMegabyteCondition", import,
            Made("condition.btt", WriteLongConditionPlan, FiftyMegabytes),
            [] {
                return Outcome{std::string(FiftyMegabytes, 'c') + "\r\n", "a\r\n", {"YN"}, {"-."}};
            }),

        // A NUL ends the text.
        ReadsAs("NulInside", load, Fixture("nul-inside.dtf"), Reads(EmptyLoad)),
        ReadsAs("NulAfterTable", load, Fixture("nul-after-table.dtf"), Reads(DiscountTable)),
        ReadsAs("NulInsidePlan", import, Fixture("nul-inside.btt"),
                Reads({Discount, "Giv\r\n", {"YYNN", "YNYN"}, {"-..."}})),

        // Any line break will do.
        ReadsAs("CarriageReturnsOnly", load, Fixture("discount-cr.dtf"), Reads(DiscountTable)),
        ReadsAs("LineFeedsOnly", load, Fixture("discount-lf.dtf"), Reads(DiscountTable)),
        ReadsAs("MixedBreaksNoFinalBreak", load, Fixture("discount-mixed.dtf"),
                Reads(DiscountTable)),
        ReadsAs("CarriageReturnsOnlyPlan", import, Fixture("discount-cr.btt"), Reads(DiscountPlan)),
        ReadsAs("LineFeedsOnlyPlan", import, Fixture("discount-lf.btt"), Reads(DiscountPlan)),

        // Tags in another order or other letters.
        ReadsAs("BlocksReversed", load, Fixture("blocks-reversed.dtf"), Reads(DiscountTable)),
        ReadsAs("TableTagsInOtherLetters", load, Fixture("wrong-case-table.dtf"), Reads(EmptyLoad)),
        // A closing tag before its opening tag is not seen: the item is empty, the row has no
        // cells.
        ReadsAs("ItemTagsReversed", load, Fixture("items-reversed.dtf"),
                Reads({"\r\nOrder over 100\r\n", "Give discount\r\n", {"YYNN", "YNYN"}, {"...."}})),
        // Table lines end the empty action block; the action lines after them are not read.
        ReadsAs("TableLinesBeforeActionLines", import, Fixture("table-before-actions.btt"),
                Reads({"Member\r\n", "", {"YN"}, {"XX"}})),
    };
}

// Rows compared without printing half a million of them when they differ.
void ExpectRows(const Rows& actual, const Rows& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t row = 0; row < actual.size(); ++row) {
        ASSERT_EQ(actual[row], expected[row]) << what << ", row " << row;
    }
}

void ExpectText(const std::string& actual, const std::string& expected, const char* what) {
    if (actual.size() < 200 && expected.size() < 200) {
        EXPECT_EQ(actual, expected) << what;
    } else {
        EXPECT_TRUE(actual == expected)
            << what << ": " << actual.size() << " bytes, expected " << expected.size();
    }
}

class HostileFile : public testing::TestWithParam<HostileCase> {
protected:
    // The state each reader meets in the program: a load replaces a table that was open (its
    // cells must not show through), an import follows New and the build of the empty pages.
    void SetUp() override {
        if (GetParam().reader == Reader::LoadTable) {
            document.Build("P\r\nQ\r\nR", "S\r\nT");
            table.sgrActions.SetCell(0, 0, "X");
            table.MarkChanged();
        } else {
            document.frmConditions.ClearConditions();
            document.frmActions.ClearActions();
            table.ClearTable();
            document.Build("", "");
            table.MarkSaved();
        }
    }

    void Read(const std::string& path) {
        if (GetParam().reader == Reader::LoadTable) {
            table.LoadTable(path);
        } else {
            table.ImportBttFile(path);
        }
    }

    TempFolder folder;
    TableDocument document;
    TfrmDecisionTable& table = document.table;
};

TEST_P(HostileFile, ReadsToItsDefinedResultOrIsRefusedChangingNothing) {
    const HostileCase& c = GetParam();
    const std::string path = c.file(folder);
    if (!c.refusal.empty()) {
        std::string message = c.refusal;
        if (const auto at = message.find("%s"); at != std::string::npos) {
            message.replace(at, 2, path);
        }
        ExpectRefused(
            document, [&] { Read(path); }, message);
        return;
    }
    Read(path);
    EXPECT_EQ(table.Modified(), c.reader == Reader::ImportBttFile);
    const Outcome expected = c.outcome();
    ExpectText(table.mmoConditions2.Text(), expected.conditions, "conditions");
    ExpectText(table.mmoActions2.Text(), expected.actions, "actions");
    ExpectRows(RowsOf(table.sgrConditions), expected.conditionRows, "condition matrix");
    ExpectRows(RowsOf(table.sgrActions), expected.actionRows, "action matrix");
    if (c.alsoCheck) {
        c.alsoCheck(table);
    }
}

INSTANTIATE_TEST_SUITE_P(Crafted, HostileFile, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

// A named pipe passes for a file in the open dialog, and so may a device. Only a regular file is
// a table or plan file: anything else is refused at once, with a writer holding the pipe open or
// without one, and nothing changes.
TEST(HostileFilePipe, APipeOrADeviceIsRefusedAtOnceChangingNothing) {
    TempFolder folder;
    const std::string pipe = folder.File("pipe.dtf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const bool withWriter : {false, true}) {
        for (const std::string& path : {pipe, std::string("/dev/zero")}) {
            for (const Reader reader : {Reader::LoadTable, Reader::ImportBttFile}) {
                SCOPED_TRACE(path + (withWriter ? ", with a writer" : ""));
                // The writer holds the pipe open for as long as the read takes.
                const int writer = withWriter ? ::open(pipe.c_str(), O_RDWR | O_NONBLOCK) : -1;
                if (withWriter) {
                    ASSERT_GE(writer, 0);
                    ASSERT_GT(::write(writer, "<DecisionTable>\r\n", 17), 0);
                }
                TableDocument document;
                document.BuildDiscount();
                auto read = std::async(std::launch::async, [&] {
                    ExpectRefused(
                        document,
                        [&] {
                            if (reader == Reader::LoadTable) {
                                document.table.LoadTable(path);
                            } else {
                                document.table.ImportBttFile(path);
                            }
                        },
                        "Cannot open file " + path);
                });
                const bool finished =
                    read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
                if (!finished) {
                    WriteBytes(pipe, ""); // the writer the read waits for, so that the test ends
                }
                read.get();
                EXPECT_TRUE(finished) << "the read waited";
                if (writer >= 0) {
                    ::close(writer);
                }
            }
        }
    }
}

} // namespace
} // namespace verilune
