// Reads that go wrong: a failing or short read, a file whose size is not what it holds, a file
// rewritten while it is read, a file that is no table file. Each ends the load with a message and
// leaves the document exactly as it was, or reads one whole version of the file; never a mix.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "TableDocument.h"
#include "support/GridRows.h"
#include "support/TestFiles.h"
#include "support/Workbench.h"
#include "table/TableFileReading.h"
#include "units/ReadFile.h"

namespace verilune {
namespace {

using namespace testing_support;

// The system's calls, with something done to the n-th read (counted from 1 over every read of
// one load, its attempts included).
class FaultyReads : public FileReadCalls {
public:
    using Fault =
        std::function<ssize_t(int fd, char* buffer, std::size_t size, std::uint64_t offset)>;
    FaultyReads(int at, Fault fault) : at_(at), fault_(std::move(fault)) {}

    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) const override {
        if (++reads_ == at_) {
            return fault_(fd, buffer, size, offset);
        }
        return FileReadCalls::ReadAt(fd, buffer, size, offset);
    }
    int Reads() const { return reads_; }

private:
    int at_;
    Fault fault_;
    mutable int reads_ = 0;
};

ssize_t FailWithIoError(int, char*, std::size_t, std::uint64_t) {
    errno = EIO;
    return -1;
}

class ReadFault : public testing::Test {
protected:
    void SetUp() override {
        document.BuildDiscount();
        table.MarkChanged();
        WriteBytes(path, ReadBytes(DataFile("discount.dtf")));
    }

    TempFolder folder;
    TableDocument document;
    TfrmDecisionTable& table = document.table;
    const std::string path = folder.File("table.dtf");
};

// The reads of one load: the whole file, the byte past its end that must not be there, then the
// rows of each matrix again. Each one failing in turn ends the load; past them the load works.
TEST_F(ReadFault, AFailingReadAnywhereEndsTheLoadChangingNothing) {
    int reads = 0;
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("read " + std::to_string(failing) + " fails");
        const FaultyReads calls(failing, FailWithIoError);
        const std::string before = document.Snapshot();
        try {
            table.LoadTable(path, calls);
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), "Cannot open file " + path);
            EXPECT_EQ(document.Snapshot(), before);
            continue;
        }
        reads = calls.Reads();
        EXPECT_LT(reads, failing) << "the load worked although a read failed";
        break;
    }
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(RowsOf(table.sgrActions), (std::vector<std::string>{"XX-X"}));
}

// A file that ends before its size, or one that finds bytes past the size the file claims: what was
// read is not the file, and its size did not change, so reading again would not help.
TEST_F(ReadFault, AFileThatHoldsOtherThanItsSizeIsRefused) {
    const FaultyReads endsEarly(1, [](int, char*, std::size_t, std::uint64_t) { return 0; });
    ExpectRefused(
        document, [&] { table.LoadTable(path, endsEarly); }, "Cannot open file " + path);

    const FaultyReads bytesBeyond(2, [](int, char* buffer, std::size_t, std::uint64_t) {
        buffer[0] = 'x';
        return ssize_t{1};
    });
    ExpectRefused(
        document, [&] { table.LoadTable(path, bytesBeyond); }, "Cannot open file " + path);

    // The files of /proc claim a size of 0 and hold text.
    ExpectRefused(
        document, [&] { table.LoadTable("/proc/self/status"); },
        "Cannot open file /proc/self/status");
}

// The file is replaced in place (as `cat new > old` does) while its rows are read a second time:
// the load starts over and reads the new version whole, lists and cells alike.
TEST_F(ReadFault, AFileRewrittenDuringTheReadIsReadAgainWhole) {
    const std::string newer = TableFileText("Newer condition", "-X"); // one condition, one action
    for (const int changing : {1, 2, 3, 4}) {
        SCOPED_TRACE("rewritten at read " + std::to_string(changing));
        WriteBytes(path, ReadBytes(DataFile("discount.dtf")));
        const std::string target = path;
        const FaultyReads calls(changing,
                                [&](int fd, char* buffer, std::size_t size, std::uint64_t offset) {
                                    WriteBytes(target, newer);
                                    return FileReadCalls::System().ReadAt(fd, buffer, size, offset);
                                });
        table.LoadTable(path, calls);
        EXPECT_EQ(table.mmoConditions2.Text(), "Newer condition\r\n");
        EXPECT_EQ(document.frmConditions.mmoCondVars.Text(), "var\r\n");
        EXPECT_EQ(RowsOf(table.sgrConditions), (std::vector<std::string>{"YN"}));
        EXPECT_EQ(RowsOf(table.sgrActions), (std::vector<std::string>{"-X"}));
    }
}

// Bytes that differ the second time although the file's size and times look the same: the
// matrices read from them are thrown away and the load starts over.
TEST_F(ReadFault, RowsThatReadDifferentlyTheSecondTimeAreNotTaken) {
    const FaultyReads calls(4, [](int fd, char* buffer, std::size_t size, std::uint64_t offset) {
        const ssize_t got = FileReadCalls::System().ReadAt(fd, buffer, size, offset);
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == 'X') {
                buffer[i] = '-';
            }
        }
        return got;
    });
    table.LoadTable(path, calls);
    EXPECT_EQ(RowsOf(table.sgrActions), (std::vector<std::string>{"XX-X"}));
    EXPECT_GT(calls.Reads(), 4) << "the load started over";
}

// A file that keeps changing is refused after a few attempts, with a message of its own.
TEST_F(ReadFault, AFileThatKeepsChangingIsRefused) {
    class AlwaysChanging : public FileReadCalls {
    public:
        explicit AlwaysChanging(std::string path) : path_(std::move(path)) {}
        ssize_t ReadAt(int fd, char* buffer, std::size_t size,
                       std::uint64_t offset) const override {
            WriteBytes(path_, TableFileText(std::to_string(++version_), "X-"));
            return FileReadCalls::ReadAt(fd, buffer, size, offset);
        }

    private:
        std::string path_;
        mutable int version_ = 0;
    };
    const AlwaysChanging calls(path);
    ExpectRefused(
        document, [&] { table.LoadTable(path, calls); },
        "The file " + path + " changed while it was read.");
}

// Files that hold none of the table file's tags are no table files: a picture, an empty file,
// the plan file Open proposes right after an import. A damaged table file with a single tag left
// still opens, as an empty table.
TEST_F(ReadFault, AFileWithoutATagIsRefusedAndADamagedTableFileOpens) {
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<ActionRow", 26)},
        {"empty.dtf", ""},
        {"plan.btt", DiscountPlan},
        {"tag after a NUL.dtf", std::string("x\0<DecisionTable>\r\n", 19)},
        {"tag in other letters.dtf", "<decisiontable>\r\n</decisiontable>\r\n"},
    };
    for (const auto& file : refused) {
        SCOPED_TRACE(file.name);
        const std::string refusedPath = folder.File(file.name);
        WriteBytes(refusedPath, file.bytes);
        ExpectRefused(
            document, [&] { table.LoadTable(refusedPath); }, "Cannot open file " + refusedPath);
    }

    WriteBytes(path, "garbage </ActionRow> garbage");
    table.LoadTable(path);
    EXPECT_EQ(table.mmoConditions2.Text(), "");
    EXPECT_EQ(RowsOf(table.sgrConditions), (std::vector<std::string>{".."}));
    EXPECT_FALSE(table.Modified());
}

// A row that falls outside the area first stored makes the grid store more; the rows after it
// must land in the grid's new bytes, not in the ones it let go.
TEST(RowFiller, RowsAfterOneThatMovesTheGridStillLand) {
    StringGrid grid(2, 1);
    table_file::RowsExtent extent;
    extent.Add(0, 2);
    table_file::RowFiller filler(grid, extent);
    filler.Fill(0, "XY");
    filler.Fill(40, std::string(5000, 'A'));
    filler.Fill(0, "ZW");
    EXPECT_EQ(RowText(grid, 0, 3), "ZW.");
    EXPECT_EQ(grid.Cell(4999, 40), "A");
}

// Through the main form: the table open before, its name and the recent list stay.
class OpenRefusal : public Workbench {};

TEST_F(OpenRefusal, OpeningAFileThatIsNoTableChangesNothing) {
    const std::string table = WriteFile("a.dtf", TableFileText("Kept", "X-"));
    const std::string plan = WriteFile("plan.btt", DiscountPlan);
    platform.ChooseInOpenDialog(table);
    Click(&TfrmDecisionTableMain::Open1Click);
    const std::vector<std::string> recent = Main().MRUManager1.Names();

    platform.ChooseInOpenDialog(plan);
    EXPECT_FALSE(Click(&TfrmDecisionTableMain::Open1Click));
    EXPECT_EQ(platform.errors, std::vector<std::string>{"Cannot open file " + plan + "."});
    EXPECT_EQ(Main().CurrentFileName, table);
    EXPECT_EQ(Main().MRUManager1.Names(), recent);
    EXPECT_EQ(Table().mmoConditions2.Text(), "Kept\r\n");
    EXPECT_EQ(RowsOf(Table().sgrActions), std::vector<std::string>{"X-"});
    EXPECT_FALSE(Table().Modified());
}

} // namespace
} // namespace verilune
