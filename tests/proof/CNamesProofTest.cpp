// Proof that a variable the C generator takes compiles: the names the compilers reserve or
// predefine are either refused, or the function made with them builds under gcc and clang in
// their default modes and in strict C11, with every warning of -Wall -Wextra -pedantic an error.

#include <gtest/gtest.h>

#include <sstream>

#include "Toolchains.h"
#include "codegen/CodeGenerator.h"
#include "support/CodegenTables.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::RunCommandIn;
using testing_support::TemporaryFolder;

// The names that broke the build before they were refused, and ordinary ones beside them.
const char* const Candidates[] = {
    "__func__",      "__LINE__",      "__FILE__", "__DATE__", "__STDC__", "_Pragma", "__asm__",
    "__attribute__", "__has_include", "linux",    "unix",     "i386",     "asm",     "typeof",
    "_Bool",         "bool",          "member",   "_member",  "Member_2", "main",    "decide",
};

std::vector<std::string> CompilersHere() {
    std::vector<std::string> compilers;
    for (const char* compiler : {"gcc", "clang"}) {
        if (testing_support::HasCommand(compiler)) {
            compilers.emplace_back(compiler);
        }
    }
    return compilers;
}

// The function of the discount table with the variable as its first condition, or "" when the
// generator refuses it.
std::string CodeWith(const std::string& variable) {
    testing_support::CodegenDocument document;
    document.Set({"YYNN", "YNYN"}, {"XX-X"}, {"rec(0);"});
    document.frmConditions.mmoCondVars.SetText(variable + "\r\nother\r\n");
    try {
        return GeneratedCode(document.table, *FindLanguage("C"), "names.dtf");
    } catch (const Error&) {
        return {};
    }
}

TEST(CNames, EveryAcceptedNameCompilesInEveryMode) {
    const std::vector<std::string> compilers = CompilersHere();
    if (compilers.empty()) {
        GTEST_SKIP() << "neither gcc nor clang is installed";
    }
    TemporaryFolder folder;
    int accepted = 0;
    for (const std::string name : Candidates) {
        const std::string code = CodeWith(name);
        if (code.empty()) {
            continue;
        }
        ++accepted;
        testing_support::WriteText(folder.Path() + "/names.c",
                                   "static void rec(int k) { (void)k; }\n" + code);
        for (const std::string& compiler : compilers) {
            for (const char* mode : {"", "-std=c11", "-std=gnu17"}) {
                const auto result =
                    RunCommandIn(folder.Path(), compiler + " " + mode +
                                                    " -Wall -Wextra -pedantic -Werror -c names.c");
                EXPECT_TRUE(result.succeeded)
                    << compiler << " " << mode << " with " << name << ":\n"
                    << result.output << code;
            }
        }
    }
    EXPECT_GE(accepted, 5);
}

// Whatever the compilers here predefine beyond the reserved names must be refused too.
TEST(CNames, NoMacroTheCompilersPredefineIsTaken) {
    const std::vector<std::string> compilers = CompilersHere();
    if (compilers.empty()) {
        GTEST_SKIP() << "neither gcc nor clang is installed";
    }
    TemporaryFolder folder;
    for (const std::string& compiler : compilers) {
        for (const char* mode : {"", "-std=c11"}) {
            const auto result =
                RunCommandIn(folder.Path(), compiler + " " + mode + " -dM -E -x c /dev/null");
            ASSERT_TRUE(result.succeeded) << result.output;
            std::istringstream lines(result.output);
            std::string define;
            std::string name;
            int macros = 0;
            while (lines >> define >> name) {
                std::getline(lines, define);
                name = name.substr(0, name.find('('));
                ++macros;
                EXPECT_EQ(CodeWith(name), "") << compiler << " " << mode << " predefines " << name;
            }
            EXPECT_GT(macros, 50) << compiler;
        }
    }
}

} // namespace
} // namespace verilune
