/*
 * Checks how StringList cuts text into lines and joins them again, and how its loads and saves
 * behave when the file system refuses them. LinesOf and MessageOf turn a list and a thrown Error
 * into plain values, so the tests can compare whole lines and exact messages. Each file test works
 * in a TempFolder of its own. The tests of a failed save write an old file first, let the save
 * fail inside an inner block, and look at the folder after that block has ended.
 */
#include "units/StringList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "ScopedMount.h"
#include "support/TestFiles.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::FileSizeLimit;
using testing_support::ReadBytes;
using testing_support::ReadOnlyFolder;
using testing_support::TempFolder;
using testing_support::WriteBytes;

std::vector<std::string> LinesOf(const StringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        lines.push_back(list.Get(i));
    }
    return lines;
}

// An exception of another type is not caught here and fails the test by itself. The fixed text for
// no throw makes a missing error show up as a wrong message.
std::string MessageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(StringList, SplitsAtEveryKindOfLineBreakAndStopsAtNul) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // CR LF counts as one break and a lone CR or LF as one too, so "A\r\r\n" is A ended by CR,
    // then an empty line ended by CR LF. A final break starts no further line. The last text needs
    // its length of 9, or the string would end at the NUL before the list sees it.
    const Case cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\rB\nC", {"A", "B", "C"}},
        {"A\n\r\nB", {"A", "", "B"}},
        {"A\r\r\n", {"A", ""}},
        {"\r\n\r\n", {"", ""}},
        {std::string("A\r\nB\0C\r\nD", 9), {"A", "B"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinesOf(StringList(c.text)), c.lines) << "text: " << c.text;
    }
}

TEST(StringList, TextEndsEveryLineWithCrLf) {
    StringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("A");
    list.Add("");
    list.Add("B");
    EXPECT_EQ(list.Text(), "A\r\n\r\nB\r\n");
}

TEST(StringList, IndexOutsideTheListIsAListError) {
    StringList list("A\r\nB");
    EXPECT_EQ(MessageOf([&] { (void)list[2]; }), "List index out of bounds (2)");
    EXPECT_EQ(MessageOf([&] { (void)list[-1]; }), "List index out of bounds (-1)");
}

TEST(StringList, SavesAndLoadsTheBytesAsHeld) {
    TempFolder folder;
    const std::string path = folder.File("plain.txt");
    StringList list;
    // The byte E9 followed by a space is not valid UTF-8, so a conversion on the way out or back
    // would show as a changed byte.
    list.Add("caf\xE9 <&>");
    list.Add("");
    list.SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), "caf\xE9 <&>\r\n\r\n");
    StringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(LinesOf(back), LinesOf(list));
}

TEST(StringList, FilesThatCannotBeReadOrWrittenGiveThePlatformErrors) {
    TempFolder folder;
    StringList list("A");
    const std::string missing = folder.File("missing.txt");
    EXPECT_EQ(MessageOf([&] { list.LoadFromFile(missing); }), "Cannot open file " + missing);
    EXPECT_EQ(LinesOf(list), std::vector<std::string>{"A"}) << "a failed load changes nothing";
    EXPECT_EQ(MessageOf([&] { list.LoadFromFile(folder.Path().string()); }),
              "Cannot open file " + folder.Path().string());

    const std::string noFolder = folder.File("no/such/folder.txt");
    EXPECT_EQ(MessageOf([&] { list.SaveToFile(noFolder); }), "Cannot create file " + noFolder);
    EXPECT_EQ(MessageOf([&] { list.SaveToFile(folder.Path().string()); }),
              "Cannot create file " + folder.Path().string());
}

// A file that may not be written, and a folder on a read-only mount (for root, whom permissions
// do not stop, the mount does both): no change, no temporary file.
TEST(StringList, AFailedSaveLeavesTheOldFileAsItWas) {
    TempFolder folder;
    const std::string path = folder.File("table.dtf");
    WriteBytes(path, "old content\r\n");
    const StringList list("new content");
    {
        // The block ends the read-only state before the folder is read below and before TempFolder
        // is destroyed.
        const ReadOnlyFolder readOnly(folder.Path());
        if (!readOnly.Active()) {
            GTEST_SKIP() << "a read-only bind mount is not allowed here";
        }
        EXPECT_EQ(MessageOf([&] { list.SaveToFile(path); }), "Cannot create file " + path);
        const std::string beside = folder.File("new.dtf");
        EXPECT_EQ(MessageOf([&] { list.SaveToFile(beside); }), "Cannot create file " + beside);
    }
    EXPECT_EQ(ReadBytes(path), "old content\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST(StringList, AWriteThatStopsPartWayLeavesTheOldFileAsItWas) {
    TempFolder folder;
    const std::string path = folder.File("table.dtf");
    WriteBytes(path, "old content\r\n");
    StringList list;
    // 100000 lines of 27 characters plus CR LF come to 2,900,000 bytes, far past the 65,536 given
    // to FileSizeLimit, so the write fails after the save has begun.
    for (int i = 0; i < 100000; ++i) {
        list.Add("<ActionRow>XX-X</ActionRow>");
    }
    {
        const FileSizeLimit limit(64 * 1024);
        EXPECT_EQ(MessageOf([&] { list.SaveToFile(path); }), "Stream write error");
    }
    EXPECT_EQ(ReadBytes(path), "old content\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file is removed";
}

TEST(StringList, ASaveKeepsTheReplacedFilesPermissions) {
    TempFolder folder;
    const std::string path = folder.File("table.dtf");
    WriteBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    StringList("new").SaveToFile(path);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode, which would otherwise make the comparison
    // fail.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(StringList, LoadingAFileBeyondTheLimitIsRefused) {
    TempFolder folder;
    const std::string path = folder.File("huge.dtf");
    {
        std::ofstream out(path, std::ios::binary);
        // One byte at offset MaxFileSize makes the file MaxFileSize + 1 bytes long, the smallest
        // size over the limit. The block closes the stream, so the byte is in the file before the
        // load.
        out.seekp(static_cast<std::streamoff>(StringList::MaxFileSize));
        out.put('x'); // a sparse file: large, yet it costs no disk space
    }
    StringList list("kept");
    EXPECT_EQ(MessageOf([&] { list.LoadFromFile(path); }),
              "The file " + path + " is too large to open.");
    EXPECT_EQ(LinesOf(list), std::vector<std::string>{"kept"});
}

} // namespace
} // namespace verilune
