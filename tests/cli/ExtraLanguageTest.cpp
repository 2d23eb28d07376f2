// One more language description is all a language needs: with Lua's file added to the
// compiled-in ones, the Export menu's command, generate and its help take it, without a line of
// code for it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/Commands.h"
#include "support/ExtraLanguage.h"
#include "support/Workbench.h"

namespace verilune::testing_support {
namespace {

// The members initialise in the order they are declared: lua refers to the last element of
// languages, so languages must stay above it, and as a const vector it cannot reallocate under
// that reference.
class ExtraLanguage : public Workbench {
public:
    const std::vector<Language> languages = LanguagesWithLua(VERILUNE_TEST_DATA);
    const Language& lua = languages.back();
    const std::string table = std::string(VERILUNE_TEST_DATA) + "/discount.dtf";
};

TEST_F(ExtraLanguage, IsListedAfterTheCompiledInOnes) {
    ASSERT_EQ(languages.size(), Languages().size() + 1);
    EXPECT_EQ(lua.name, "Lua");
    // Compared by address: the lookup hands back the element of the list it was given, not a copy.
    // Without a list it finds no Lua, as only the compiled-in languages are searched.
    EXPECT_EQ(FindLanguage("Lua", languages), &lua);
    EXPECT_EQ(FindLanguage("Lua"), nullptr);
}

TEST_F(ExtraLanguage, TheExportAndGenerateWriteTheSameFunction) {
    platform.ChooseInOpenDialog(table);
    ASSERT_TRUE(Click(&TfrmDecisionTableMain::Open1Click));
    const std::string exported = folder.File("discount.lua");
    platform.ChooseInSaveDialog(exported);
    ASSERT_TRUE(Run([&] { Main().ExportCode(lua); }));
    EXPECT_EQ(platform.saveDialogs.back().defaultExt, "lua");
    const std::string code = ReadBytes(exported);
    // rfind from position 0 can match only at the very start, so the file has to open with a Lua
    // comment.
    EXPECT_EQ(code.rfind("-- ", 0), 0u) << code;
    EXPECT_NE(code.find("function "), std::string::npos) << code;
    EXPECT_NE(code.find(" then\n"), std::string::npos) << code;

    const std::string generated = folder.File("generated.lua");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The language is asked for as LUA while its description says Lua, so the lookup has to ignore
    // case.
    const int status = cli::RunGenerate({"--language", "LUA", table, "-o", generated}, languages);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    // The two output files have different names, so equal bytes also show that the code does not
    // depend on the output's name.
    EXPECT_EQ(ReadBytes(generated), code);
}

TEST_F(ExtraLanguage, TheHelpListsIt) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::RunGenerate({"--help"}, languages), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* listed : {"--language c|java|python|javascript|lua FILE",
                               "to JavaScript or to Lua", "c, java, python, javascript or lua\n"}) {
        EXPECT_NE(help.find(listed), std::string::npos) << listed << "\n" << help;
    }
}

} // namespace
} // namespace verilune::testing_support
