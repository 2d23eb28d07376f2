#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "app/ElfSection.h"
#include "app/FormAbout.h"

namespace verilune {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

const std::string VersionKey = "StringFileInfo\\041304E4\\FileVersion";

// A minimal ELF file: the header, the sections' contents, their name table and the section
// header table, nothing else.
class ElfImage {
public:
    ElfImage(bool is64, bool bigEndian) : is64_(is64), bigEndian_(bigEndian) {}

    ElfImage& Section(const std::string& name, const std::string& content) {
        sections_.push_back({name, content});
        return *this;
    }

    std::string Bytes() const {
        const std::size_t word = is64_ ? 8 : 4;
        const std::size_t headerSize = is64_ ? 64 : 52;
        const std::size_t entrySize = is64_ ? 64 : 40;

        std::vector<std::pair<std::string, std::string>> all = sections_;
        std::string names(1, '\0');
        for (const auto& section : sections_) {
            names += section.first + '\0';
        }
        names += std::string(".shstrtab") + '\0';
        all.emplace_back(".shstrtab", names);

        std::string bytes(headerSize, '\0');
        bytes.replace(0, 4,
                      "\x7F"
                      "ELF");
        bytes[4] = is64_ ? 2 : 1;
        bytes[5] = bigEndian_ ? 2 : 1;
        bytes[6] = 1;
        std::vector<std::size_t> offsets;
        for (const auto& section : all) {
            offsets.push_back(bytes.size());
            bytes += section.second;
        }
        const std::size_t tableOffset = bytes.size();
        Put(bytes, is64_ ? 40 : 32, tableOffset, word);
        Put(bytes, is64_ ? 58 : 46, entrySize, 2);
        Put(bytes, is64_ ? 60 : 48, all.size() + 1, 2);
        Put(bytes, is64_ ? 62 : 50, all.size(), 2);

        bytes.append(entrySize, '\0'); // the null section
        std::size_t nameOffset = 1;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::size_t at = bytes.size();
            bytes.append(entrySize, '\0');
            Put(bytes, at, nameOffset, 4);
            Put(bytes, at + 4, i + 1 == all.size() ? 3 : 1, 4); // STRTAB, else PROGBITS
            Put(bytes, at + (is64_ ? 24 : 16), offsets[i], word);
            Put(bytes, at + (is64_ ? 32 : 20), all[i].second.size(), word);
            nameOffset += all[i].first.size() + 1;
        }
        return bytes;
    }

private:
    void Put(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t width) const {
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t shift = 8 * (bigEndian_ ? width - 1 - i : i);
            bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
        }
    }

    bool is64_;
    bool bigEndian_;
    std::vector<std::pair<std::string, std::string>> sections_;
};

std::string VersionInfo(const std::string& key, const std::string& value) {
    return key + '\0' + value + '\0';
}

class VersionText : public testing::Test {
protected:
    std::string VersionOf(const std::string& bytes) {
        const std::string path = folder.File("program");
        WriteBytes(path, bytes);
        return TAboutBox::GetFileVersionText(path);
    }

    TempFolder folder;
};

TEST_F(VersionText, IsTheFileVersionValueOfTheVersionSectionInEveryElfLayout) {
    for (const bool is64 : {false, true}) {
        for (const bool bigEndian : {false, true}) {
            const ElfImage image =
                ElfImage(is64, bigEndian)
                    .Section(".text", "code")
                    .Section(".verilune_version", VersionInfo("ProductName", "Verilune") +
                                                      VersionInfo(VersionKey, "0.2.0.0"));
            EXPECT_EQ(VersionOf(image.Bytes()), "0.2.0.0") << is64 << bigEndian;
        }
    }
}

TEST_F(VersionText, IsADashWhenTheFileCarriesNoVersionInformation) {
    const std::pair<const char*, std::string> cases[] = {
        {"no version section", ElfImage(true, false).Section(".text", "code").Bytes()},
        {"an empty version section",
         ElfImage(true, false).Section(".verilune_version", "").Bytes()},
        {"not an ELF file", "#!/bin/sh\necho 0.2.0.0\n"},
        {"an empty file", ""},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(VersionOf(bytes), "-") << name;
    }
    EXPECT_EQ(TAboutBox::GetFileVersionText(folder.File("missing")), "-");
}

TEST_F(VersionText, IsEmptyWhenTheVersionInformationLacksTheValue) {
    const std::pair<const char*, std::string> cases[] = {
        {"another language block", VersionInfo("StringFileInfo\\040904E4\\FileVersion", "1.0")},
        {"the key without its value", VersionKey + '\0'},
        {"the key unterminated", VersionKey},
        {"the key's text as a value", VersionInfo("Comments", VersionKey) + "0.2.0.0" + '\0'},
    };
    for (const auto& [name, info] : cases) {
        const ElfImage image = ElfImage(true, false).Section(".verilune_version", info);
        EXPECT_EQ(VersionOf(image.Bytes()), "") << name;
    }
}

std::optional<std::string> VersionSectionOf(const std::string& bytes, std::size_t maxSize) {
    std::istringstream in(bytes);
    return ReadElfSection(in, ".verilune_version", maxSize);
}

TEST(ElfSection, SurvivesEveryTruncationAndCorruptionOfAProgramFile) {
    const std::string info = VersionInfo(VersionKey, "0.2.0.0");
    const std::string good =
        ElfImage(true, false).Section(".text", "code").Section(".verilune_version", info).Bytes();
    ASSERT_EQ(VersionSectionOf(good, 1024), info);
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_NO_THROW(VersionSectionOf(good.substr(0, length), 1024)) << length;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const char garbage : {'\xFF', '\x80', '\0'}) {
            std::string bad = good;
            bad[at] = garbage;
            EXPECT_NO_THROW(VersionSectionOf(bad, 1024)) << at;
        }
    }
}

TEST(ElfSection, RefusesASectionLargerThanAsked) {
    const std::string info = VersionInfo(VersionKey, "0.2.0.0");
    const std::string image = ElfImage(false, true).Section(".verilune_version", info).Bytes();
    EXPECT_EQ(VersionSectionOf(image, info.size()), info);
    EXPECT_EQ(VersionSectionOf(image, info.size() - 1), std::nullopt);
}

// The program file of the tests embeds its version the same way the program does.
TEST(AboutBox, ShowsTheVersionEmbeddedInItsProgramFile) {
    TAboutBox box("/proc/self/exe");
    box.FormCreate();
    EXPECT_EQ(box.Version, std::string("Version : ") + VERILUNE_VERSION);
    EXPECT_EQ(std::string(VERILUNE_VERSION), "0.2.0.0");
}

TEST(AboutBox, ShowsItsTextsAndADashForAProgramWithoutVersion) {
    TempFolder folder;
    TAboutBox box(folder.File("missing"));
    box.FormCreate();
    EXPECT_STREQ(TAboutBox::Caption, "About");
    EXPECT_EQ(box.ProductName, "Product Name : Verilune");
    EXPECT_EQ(box.Version, "Version : -");
    EXPECT_EQ(box.Copyright, "Copyright (c) 2026 Marrowby Software");
    EXPECT_EQ(box.Comments, box.Memo1.Text());
    EXPECT_FALSE(box.Comments.empty());
}

} // namespace
} // namespace verilune
