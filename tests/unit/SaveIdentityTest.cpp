// A save keeps the file the user's: the file a link names, the other names of a hard-linked file,
// its owner, group and mode, a file in a folder that refuses new files, a file mounted into
// place, a pipe; any valid name; no copy readable by others meanwhile, none left behind for good.
// The cases that need another user run as root, with a made-up user in a child process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/AsUser.h"
#include "support/TestFiles.h"
#include "units/AtomicFile.h"
#include "units/StringList.h"

namespace verilune {
namespace {

using namespace testing_support;

constexpr uid_t Owner = 4242;
constexpr uid_t Member = 4244;
constexpr gid_t SharedGroup = 4343;

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Saves(const std::string& path, const std::string& text) {
    StringList(text).SaveToFile(path);
    return true;
}

class SaveIdentity : public testing::Test {
protected:
    TempFolder folder;
    const std::string path = folder.File("table.dtf");
};

TEST_F(SaveIdentity, ASymbolicLinkStaysALinkAndTheFileItNamesIsSaved) {
    const std::filesystem::path real = folder.Path() / "real";
    std::filesystem::create_directories(real);
    WriteBytes((real / "table.dtf").string(), "old\r\n");
    std::filesystem::create_symlink("real/table.dtf", path);
    StringList("new").SaveToFile(path);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadBytes((real / "table.dtf").string()), "new\r\n");
    EXPECT_EQ(Entries(real), std::vector<std::string>{"table.dtf"});
}

TEST_F(SaveIdentity, AHardLinkedFileKeepsItsOtherNames) {
    WriteBytes(path, "old\r\n");
    const std::string other = folder.File("other name.dtf");
    std::filesystem::create_hard_link(path, other);
    StringList("new").SaveToFile(path);
    EXPECT_EQ(ReadBytes(other), "new\r\n");
    EXPECT_EQ(StatOf(path).st_ino, StatOf(other).st_ino);
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
}

// Root saving a user's file leaves it the user's; a member of the file's group saving a
// group-writable file in a shared folder leaves owner, group and mode as they were.
TEST_F(SaveIdentity, TheOwnerGroupAndModeStay) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root; the owner case is not tried";
    }
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(::chown(path.c_str(), Owner, SharedGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    StringList("by root").SaveToFile(path);
    EXPECT_EQ(StatOf(path).st_uid, Owner);
    EXPECT_EQ(StatOf(path).st_gid, SharedGroup);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0660u);
    EXPECT_EQ(ReadBytes(path), "by root\r\n");

    ASSERT_EQ(::chmod(folder.Path().c_str(), 01777), 0); // a shared folder
    EXPECT_TRUE(AsUser(Member, Member, {SharedGroup}, [&] { return Saves(path, "by member"); }));
    EXPECT_EQ(StatOf(path).st_uid, Owner);
    EXPECT_EQ(StatOf(path).st_gid, SharedGroup);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0660u);
    EXPECT_EQ(ReadBytes(path), "by member\r\n");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"table.dtf"});
}

// A plain write, as a save is meant to be, succeeds where the folder refuses new files.
TEST_F(SaveIdentity, AWritableFileInAFolderThatRefusesNewFilesIsSaved) {
    WriteBytes(path, "old\r\n");
    const auto save = [&] {
        StringList("new").SaveToFile(path);
        return ReadBytes(path) == "new\r\n";
    };
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), Member, Member), 0);
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
        EXPECT_TRUE(AsUser(Member, Member, {Member}, save));
    } else {
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
        EXPECT_TRUE(save());
        ::chmod(folder.Path().c_str(), 0755);
    }
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"table.dtf"});
}

TEST_F(SaveIdentity, AFileMountedIntoPlaceIsSaved) {
    const std::string source = folder.File("source.dtf");
    WriteBytes(source, "old\r\n");
    WriteBytes(path, "hidden\r\n");
    if (::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "a bind mount needs root; the mounted file is not tried";
    }
    std::string error;
    try {
        StringList("new").SaveToFile(path);
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    ::umount(path.c_str());
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadBytes(source), "new\r\n");
}

TEST_F(SaveIdentity, APipeIsWrittenNotReplaced) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    StringList("through the pipe").SaveToFile(path);
    char got[64] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 18);
    EXPECT_EQ(std::string(got), "through the pipe\r\n");
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(StatOf(path).st_mode));
    // Without a reader there is nobody to write to.
    EXPECT_THROW(StringList("x").SaveToFile(path), std::exception);
}

// Names up to the longest a folder takes are saved, and saved again.
TEST_F(SaveIdentity, EveryValidNameCanBeSaved) {
    for (const std::size_t length : {std::size_t{241}, std::size_t{255}}) {
        const std::string name = std::string(length - 4, 'n') + ".dtf";
        const std::string longPath = folder.File(name);
        WriteBytes(longPath, "old\r\n");
        StringList("new").SaveToFile(longPath);
        StringList("newer").SaveToFile(longPath);
        EXPECT_EQ(ReadBytes(longPath), "newer\r\n");
        std::filesystem::remove(longPath);
    }
    EXPECT_TRUE(Entries(folder.Path()).empty());
}

// While a private file is saved its copy is as private; a save that dies leaves that copy, and
// the next save of the same file removes it (but not the copy of a save still running).
TEST_F(SaveIdentity, APrivateFileStaysPrivateAndADeadSavesCopyGoes) {
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicFile file(path);
        file.Write(std::string(100000, 's'));
        ::_exit(0); // killed: no commit, no clean-up
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> names = Entries(folder.Path());
    ASSERT_EQ(names.size(), 2u);
    const std::string copy = names[0] == "table.dtf" ? names[1] : names[0];
    EXPECT_EQ(StatOf(folder.File(copy)).st_mode & 0777, 0600u) << copy;

    {
        AtomicFile running(path);
        running.Write("running");
        StringList("new").SaveToFile(path);
        EXPECT_EQ(Entries(folder.Path()).size(), 2u) << "only the running save's copy is left";
    }
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"table.dtf"});
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(StatOf(path).st_mode & 0777, 0600u);
}

} // namespace
} // namespace verilune
