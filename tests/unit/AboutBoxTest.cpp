/*
 * Checks how the About box words the version of the program. GetFileVersionText tells three states
 * apart: no version information gives a dash, information without the wanted key gives an empty
 * text, and a present key gives its value as it stands. The later tests build a box on such
 * information and call FormCreate before they read its texts.
 */
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "app/FormAbout.h"

namespace verilune {
namespace {

TEST(VersionText, IsTheFileVersionValue) {
    const VersionInfo info{{"ProductName", "Verilune"}, {"FileVersion", "0.2.0.0"}};
    EXPECT_EQ(TAboutBox::GetFileVersionText(info), "0.2.0.0");
    EXPECT_EQ(TAboutBox::GetFileVersionText(VersionInfo{{"FileVersion", ""}}), "");
}

// An empty map counts as no information, just like nullopt.
TEST(VersionText, IsADashWithoutVersionInformation) {
    EXPECT_EQ(TAboutBox::GetFileVersionText(std::nullopt), "-");
    EXPECT_EQ(TAboutBox::GetFileVersionText(VersionInfo{}), "-");
}

TEST(VersionText, IsEmptyWhenTheVersionInformationLacksTheValue) {
    // One entry apiece, so the information is not empty: another key, the key in other case, and
    // the key's name standing as a value. The lookup must be exact and by key.
    const VersionInfo cases[] = {
        {{"ProductName", "Verilune"}},
        {{"fileversion", "1.0"}},
        {{"Comments", "FileVersion"}},
    };
    for (const VersionInfo& info : cases) {
        EXPECT_EQ(TAboutBox::GetFileVersionText(info), "") << info.begin()->first;
    }
}

TEST(AboutBox, ShowsTheVersionTheBuildPlaced) {
    TAboutBox box(ProgramVersionInfo());
    box.FormCreate();
    // The project's version as the build knows it, whatever the release: four numbers, the
    // form of a file version.
    EXPECT_EQ(box.Version, std::string("Version : ") + VERILUNE_VERSION);
    EXPECT_TRUE(
        std::regex_match(std::string(VERILUNE_VERSION), std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
        << VERILUNE_VERSION;
}

TEST(AboutBox, ShowsItsTextsAndADashForAProgramWithoutVersion) {
    TAboutBox box(std::nullopt);
    box.FormCreate();
    EXPECT_STREQ(TAboutBox::Caption, "About");
    EXPECT_EQ(box.ProductName, "Product Name : Verilune");
    EXPECT_EQ(box.Version, "Version : -");
    EXPECT_EQ(box.Copyright, "Copyright (c) 2026 Marrowby Software");
    EXPECT_EQ(box.Comments, box.Memo1.Text());
    // Two empty texts would pass the comparison above.
    EXPECT_FALSE(box.Comments.empty());
    // What the program does today, each named.
    for (const char* feature : {"undo", "Minimize", "C, Java, Python or JavaScript", "verilune-cli",
                                "print", "decision tree"}) {
        EXPECT_NE(box.Comments.find(feature), std::string::npos) << feature;
    }
}

} // namespace
} // namespace verilune
