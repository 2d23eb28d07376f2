// The reading of javap's listing that the million-rule proof bounds methods with, checked on a
// class whose code lengths are known: a switch's entries must not pass for instructions.

#include <gtest/gtest.h>

#include "JavaMethodSizes.h"
#include "Toolchains.h"

namespace verilune {
namespace {

using testing_support::JavaMethodSize;

TEST(JavaMethodSizes, AreTheCodeLengthsOfEveryMethodOfTheClass) {
    if (!testing_support::HasCommand("javac") || !testing_support::HasCommand("javap")) {
        GTEST_SKIP() << "javac and javap (a JDK) are not installed";
    }
    testing_support::TemporaryFolder folder;
    testing_support::WriteText(folder.Path() + "/Sizes.java",
                               "final class Sizes {\n"
                               "    static void empty() {}\n"
                               "    static void calls() { empty(); empty(); }\n"
                               "    static int pick(int k) {\n"
                               "        switch (k) { case 0: return 5; case 1: return 7; "
                               "default: return 9; }\n"
                               "    }\n"
                               "}\n");
    ASSERT_TRUE(testing_support::RunCommandIn(folder.Path(), "javac Sizes.java").succeeded);
    std::vector<std::pair<std::string, std::uint64_t>> sizes;
    for (const JavaMethodSize& method :
         testing_support::CompiledMethodSizes(folder.Path(), "Sizes")) {
        sizes.emplace_back(method.name, method.codeBytes);
    }
    // aload_0, invokespecial, return; return; two invokestatic and return; iload_0, a
    // lookupswitch of two pairs (27 bytes, padded to a multiple of four), constants and returns.
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"Sizes();", 5},
        {"static void empty();", 1},
        {"static void calls();", 7},
        {"static int pick(int);", 36}};
    EXPECT_EQ(sizes, expected);
}

} // namespace
} // namespace verilune
