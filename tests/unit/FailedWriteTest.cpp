// Saves and exports that cannot be written: each fails with the platform's error, leaves the file
// that was there byte for byte, leaves no temporary file behind and changes nothing of the
// document, so Modified stays set.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "ScopedMount.h"
#include "TableDocument.h"
#include "support/TestFiles.h"

namespace verilune {
namespace {

using namespace testing_support;

enum class Writer { SaveTable, ExportHtml };
// The first two kinds stop the file from being created. The other two let writing start and then
// cut it short, which is why the test expects a different message for them.
enum class Failure { MissingFolder, ReadOnlyFolder, FullDisk, FileSizeLimit };
// A large document goes out either in one write call (one long line) or in many.
enum class Size { Small, OneWrite, ManyWrites };

// The name is unique only among the cases of one writer; NameOf adds the writer to tell them
// apart.
struct FailedWriteCase {
    const char* name;
    Writer writer;
    Failure failure;
    Size size;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

// A document whose file, in either format, is far above 64 KiB.
void MakeLarge(TableDocument& document, Size size) {
    TfrmDecisionTable& table = document.table;
    if (size == Size::OneWrite) {
        // One condition line of 204800 characters, more than three times 64 KiB.
        table.mmoConditions2.SetText(std::string(200 * 1024, 'c'));
    } else if (size == Size::ManyWrites) {
        constexpr int Actions = 20000;
        std::string actions;
        for (int i = 0; i < Actions; ++i) {
            actions += "Act\r\n";
        }
        table.mmoActions2.SetText(actions);
        // The grid gets one row for each action line and keeps as many columns as the conditions
        // grid, so text and grid still agree.
        table.sgrActions.SetSize(table.sgrConditions.ColCount(), Actions);
    }
}

class FailedWrite : public testing::TestWithParam<FailedWriteCase> {
protected:
    void Write(const std::string& path) {
        if (GetParam().writer == Writer::SaveTable) {
            table.SaveTable(path);
        } else {
            table.ExportHtml(path);
        }
    }

    // Everything in the folder but the old file: a temporary file left behind shows here.
    std::size_t OtherEntries(const std::filesystem::path& where) const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(where)) {
            // The comparison adds 1 for each entry with another name and 0 for the old file.
            count += entry.path().filename() != OldFileName;
        }
        return count;
    }

    static constexpr const char* OldFileName = "table.dtf";
    static constexpr const char* OldBytes = "old table\r\n";

    TempFolder folder;
    TableDocument document;
    // Bound to a member of document, so it must be declared after it.
    TfrmDecisionTable& table = document.table;
};

TEST_P(FailedWrite, RaisesTheErrorAndKeepsTheOldFileAndTheDocument) {
    const FailedWriteCase& c = GetParam();
    const std::filesystem::path target = folder.Path() / "target";
    std::filesystem::create_directories(target);
    std::string path = (target / OldFileName).string();
    std::string message = "Cannot create file " + path;

    // These live outside the switch so that the chosen obstacle is still in force during the write
    // below. As locals they are undone before the fixture's folder is destroyed.
    std::optional<ScopedMount> disk;
    std::optional<ReadOnlyFolder> readOnly;
    std::optional<FileSizeLimit> limit;
    switch (c.failure) {
    case Failure::MissingFolder:
        path = (target / "missing" / OldFileName).string();
        message = "Cannot create file " + path;
        break;
    case Failure::ReadOnlyFolder:
        // The old file must be written first, because the folder takes no new file once it is
        // read-only.
        WriteBytes(path, OldBytes);
        readOnly.emplace(target);
        if (!readOnly->Active()) {
            GTEST_SKIP() << "root ignores folder permissions, and a read-only bind mount is "
                            "not allowed here; the read-only folder is not tried";
        }
        break;
    case Failure::FullDisk:
        disk.emplace(ScopedMount::TinyFileSystem(target));
        if (!disk->Mounted()) {
            GTEST_SKIP() << "mounting a tmpfs needs root; the full disk is not tried here";
        }
        // Written after the mount, since mounting over the folder would hide a file put there
        // earlier.
        WriteBytes(path, OldBytes);
        message = "Stream write error";
        break;
    case Failure::FileSizeLimit:
        WriteBytes(path, OldBytes);
        limit.emplace(64 * 1024);
        message = "Stream write error";
        break;
    }

    document.BuildDiscount();
    // The document is enlarged after the build and marked changed last, so Modified is set when
    // the refused write begins.
    MakeLarge(document, c.size);
    table.MarkChanged();
    // The document, Modified included, is as it was.
    ExpectRefused(
        document, [&] { Write(path); }, message);
    // Lifts the size limit before the checks. The mounted disk must stay until the test ends,
    // because the old file lies on it.
    limit.reset();

    if (c.failure == Failure::MissingFolder) {
        EXPECT_FALSE(std::filesystem::exists(target / "missing")) << "nothing is created";
        return;
    }
    // Compares the whole content, so a file that was cut short or partly overwritten fails too.
    EXPECT_EQ(ReadBytes(path), OldBytes);
    EXPECT_EQ(OtherEntries(target), 0u) << "no temporary file is left behind";
}

// Test names within a suite must be unique, and both writers have a case called MissingFolder:
// they become SaveTable_MissingFolder and ExportHtml_MissingFolder.
std::string NameOf(const testing::TestParamInfo<FailedWriteCase>& info) {
    return std::string(info.param.writer == Writer::SaveTable ? "SaveTable_" : "ExportHtml_") +
           info.param.name;
}

// Both writers go through the same six cases. A small document is enough where the file can't be
// created; the full disk and the size limit need a large one, tried in both shapes.
const FailedWriteCase Cases[] = {
    {"MissingFolder", Writer::SaveTable, Failure::MissingFolder, Size::Small},
    {"ReadOnlyFolder", Writer::SaveTable, Failure::ReadOnlyFolder, Size::Small},
    {"FullDiskOneWrite", Writer::SaveTable, Failure::FullDisk, Size::OneWrite},
    {"FullDiskManyWrites", Writer::SaveTable, Failure::FullDisk, Size::ManyWrites},
    {"FileSizeLimitOneWrite", Writer::SaveTable, Failure::FileSizeLimit, Size::OneWrite},
    {"FileSizeLimitManyWrites", Writer::SaveTable, Failure::FileSizeLimit, Size::ManyWrites},
    {"MissingFolder", Writer::ExportHtml, Failure::MissingFolder, Size::Small},
    {"ReadOnlyFolder", Writer::ExportHtml, Failure::ReadOnlyFolder, Size::Small},
    {"FullDiskOneWrite", Writer::ExportHtml, Failure::FullDisk, Size::OneWrite},
    {"FullDiskManyWrites", Writer::ExportHtml, Failure::FullDisk, Size::ManyWrites},
    {"FileSizeLimitOneWrite", Writer::ExportHtml, Failure::FileSizeLimit, Size::OneWrite},
    {"FileSizeLimitManyWrites", Writer::ExportHtml, Failure::FileSizeLimit, Size::ManyWrites},
};

INSTANTIATE_TEST_SUITE_P(EachWriter, FailedWrite, testing::ValuesIn(Cases), NameOf);

} // namespace
} // namespace verilune
