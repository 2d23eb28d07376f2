// A save keeps what a file carries besides its bytes, owner and mode: its POSIX ACL and its
// extended attributes. Tried on a tmpfs of its own, which has both; mounting it needs root, and
// the ACL cases need setfacl and getfacl (Debian's acl), which also judge the result.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "ScopedMount.h"
#include "support/AsUser.h"
#include "support/TestFiles.h"
#include "units/AtomicFile.h"

namespace verilune {
namespace {

using namespace testing_support;

constexpr uid_t Owner = 4242;

void Save(const std::string& path, const std::string& text) {
    AtomicFile file(path);
    file.Write(text);
    file.Commit();
}

// What a command printed, or nothing when it failed.
std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    return ::pclose(pipe) == 0 ? output : std::string();
}

std::string AttributeOf(const std::string& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

class SaveAttributes : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a tmpfs needs root; ACLs and attributes are not tried";
        }
        std::filesystem::create_directory(where);
        mount.emplace(ScopedMount::TinyFileSystem(where));
        if (!mount->Mounted()) {
            GTEST_SKIP() << "no tmpfs could be mounted; ACLs and attributes are not tried";
        }
        WriteBytes(path, "old\r\n");
    }

    void RequireAclTools() {
        if (std::system("command -v setfacl >/dev/null && command -v getfacl >/dev/null") != 0) {
            GTEST_SKIP() << "setfacl or getfacl is missing (Debian package acl); ACLs not tried";
        }
    }
    std::string Acl() const { return OutputOf("getfacl --omit-header " + path + " 2>/dev/null"); }

    TempFolder folder;
    const std::filesystem::path where = folder.Path() / "fs";
    std::optional<ScopedMount> mount;
    const std::string path = (where / "table.dtf").string();
};

// A named user who may write, the owning group who may only read: after the save, both as
// before, and the mode that goes with them.
TEST_F(SaveAttributes, ThePosixAclStays) {
    RequireAclTools();
    if (std::system(("setfacl -m u:nobody:rw,g::r,m::rw " + path + " 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "this tmpfs takes no ACL; not tried";
    }
    const std::string before = Acl();
    ASSERT_NE(before.find("user:nobody:rw-"), std::string::npos) << before;
    const mode_t mode = StatOf(path).st_mode & 07777;
    Save(path, "new\r\n");
    EXPECT_EQ(Acl(), before);
    EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

// A folder's default ACL gives every new file an ACL; the saved file keeps having none.
TEST_F(SaveAttributes, AFileWithoutAnAclGetsNoneFromItsFolder) {
    RequireAclTools();
    if (std::system(("setfacl -d -m u:nobody:rwx " + where.string() + " 2>/dev/null").c_str()) !=
        0) {
        GTEST_SKIP() << "this tmpfs takes no ACL; not tried";
    }
    WriteBytes(path, "old\r\n");
    ::chmod(path.c_str(), 0640);
    std::system(("setfacl -b " + path).c_str());
    const std::string before = Acl();
    ASSERT_EQ(before.find("nobody"), std::string::npos) << before;
    Save(path, "new\r\n");
    EXPECT_EQ(Acl(), before);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}

// Every namespace root may write, the file's own notes (user.*) among them.
TEST_F(SaveAttributes, ExtendedAttributesStay) {
    const char* const names[] = {"user.verilune.note", "security.verilune", "trusted.verilune"};
    for (const char* name : names) {
        const std::string value = std::string("value of ") + name;
        ASSERT_EQ(::setxattr(path.c_str(), name, value.data(), value.size(), 0), 0) << name;
    }
    Save(path, "new\r\n");
    for (const char* name : names) {
        EXPECT_EQ(AttributeOf(path, name), std::string("value of ") + name);
    }
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

// The owner cannot give a new file the security attribute root gave this one: the file is
// written in place, so that it keeps it, as a hard-linked file keeps its other names.
TEST_F(SaveAttributes, AnAttributeTheSaverCannotGiveKeepsTheFileWrittenInPlace) {
    ASSERT_EQ(::chmod(where.c_str(), 01777), 0);
    ASSERT_EQ(::chown(path.c_str(), Owner, Owner), 0);
    const std::string label = "set by root";
    ASSERT_EQ(::setxattr(path.c_str(), "security.verilune", label.data(), label.size(), 0), 0);
    const ino_t inode = StatOf(path).st_ino;
    EXPECT_TRUE(AsUser(Owner, Owner, {}, [&] {
        Save(path, "by owner\r\n");
        return true;
    }));
    EXPECT_EQ(ReadBytes(path), "by owner\r\n");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(AttributeOf(path, "security.verilune"), label);
    EXPECT_EQ(StatOf(path).st_uid, Owner);
}

} // namespace
} // namespace verilune
