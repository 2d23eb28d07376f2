#include <filesystem>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "units/Error.h"
#include "units/StringList.h"

namespace verilune {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// A 64 KiB file system of its own, mounted for one test. Mounting needs root; without it the
// tests that need one are skipped.
class TinyFileSystem {
public:
    explicit TinyFileSystem(std::filesystem::path where) : path_(std::move(where)) {
        std::filesystem::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyFileSystem() {
        if (mounted_) {
            ::umount(path_.c_str());
        }
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

struct FullDiskCase {
    const char* name;
    std::size_t lines;
    std::size_t lineLength;
};

class SaveOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(SaveOnAFullDisk, FailsWithStreamWriteErrorAndKeepsTheOldFile) {
    TempFolder folder;
    const TinyFileSystem disk(folder.Path() / "disk");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root; the full-disk case is not tried here";
    }
    const std::string path = disk.File("table.dtf");
    WriteBytes(path, "old table\r\n");

    StringList list;
    for (std::size_t i = 0; i < GetParam().lines; ++i) {
        list.Add(std::string(GetParam().lineLength, 'X'));
    }
    try {
        list.SaveToFile(path);
        FAIL() << "a save larger than the disk succeeded";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Stream write error");
    }
    EXPECT_EQ(ReadBytes(path), "old table\r\n");
    EXPECT_EQ(disk.EntryCount(), 1u) << "the temporary file is removed";
}

INSTANTIATE_TEST_SUITE_P(
    WriteSizes, SaveOnAFullDisk,
    testing::Values(FullDiskCase{"OneWrite", 1, 200 * 1024},       // a single write call
                    FullDiskCase{"ManyWrites", 40000, 100}),       // several flushes of the buffer
    [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

} // namespace
} // namespace verilune
