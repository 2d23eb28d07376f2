// Proof that the Java of a full table of 20 conditions (a million rules, their actions at random,
// so that no reduction helps) compiles and is the table: javac compiles it, one run of the JVM
// calls it on every input, and each input's statements are compared with the table's own. The
// tree form is split into helper methods, since a method holds at most 64 KB of bytecode; javap
// reads back how large each compiled method is, so that a split that lets methods grow shows as a
// failure here before javac refuses one.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "JavaMethodSizes.h"
#include "Toolchains.h"
#include "codegen/CodeGenerator.h"
#include "support/CodegenTables.h"

namespace verilune {
namespace {

using testing_support::CodegenDocument;
using testing_support::JavaMethodSize;
using testing_support::TemporaryFolder;
using testing_support::Toolchain;

constexpr int Conditions = 20;

// Half the 65535 bytes a method may hold. The split aims each method at 24,000 estimated bytes;
// this table's largest, a method of calls near the top of the tree, is 23,962 bytes, and no
// method passed 32,768 before the budget was raised fourfold.
constexpr std::uint64_t LargestMethodBound = 32768;

const Toolchain& Java() {
    for (const Toolchain* toolchain : testing_support::Toolchains()) {
        if (std::string(toolchain->Language()) == "Java") {
            return *toolchain;
        }
    }
    throw std::logic_error("no Java toolchain");
}

std::string MissingTools() {
    const std::string missing = Java().Missing();
    if (!missing.empty()) {
        return missing;
    }
    return testing_support::HasCommand("javap") ? "" : "javap (a JDK)";
}

// The random full table, each action's statement recording it in the harness.
void FillTable(CodegenDocument& document) {
    testing_support::RandomTables random(2020);
    random.Full(document, Conditions, 3, 6);
    std::vector<std::string> statements;
    for (int action = 0; action < document.table.mmoActions2.Count(); ++action) {
        statements.push_back(Java().Statement(action));
    }
    document.frmActions.mmoActionStatements.SetText(testing_support::Joined(statements));
}

// Compiles and runs the code of the table, asserts that it agrees with the table on every
// input, and returns the sizes of the compiled methods.
std::vector<JavaMethodSize> ProvenMethodSizes(const CodegenDocument& document,
                                              const std::string& code) {
    const std::vector<std::string> expected = testing_support::ReferenceActions(document);
    if (expected.size() != std::size_t{1} << Conditions) {
        ADD_FAILURE() << "the reference found the table ambiguous";
        return {};
    }
    TemporaryFolder folder;
    std::istringstream output(Java().Run(folder.Path(), {{code, Conditions}}));
    std::string line;
    if (!std::getline(output, line) || line != "table 0") {
        ADD_FAILURE() << "the harness began with \"" << line << "\"";
        return {};
    }
    for (std::size_t input = 0; input < expected.size(); ++input) {
        if (!std::getline(output, line) || line != expected[input]) {
            ADD_FAILURE() << "input " << input << ": the code ran \"" << line
                          << "\", the table runs \"" << expected[input] << "\"";
            return {};
        }
    }
    EXPECT_FALSE(std::getline(output, line)) << "more output than inputs: " << line;
    return testing_support::CompiledMethodSizes(folder.Path(), "Table0");
}

std::uint64_t Largest(const std::vector<JavaMethodSize>& methods) {
    std::uint64_t largest = 0;
    for (const JavaMethodSize& method : methods) {
        largest = std::max(largest, method.codeBytes);
    }
    return largest;
}

std::string PastTheBound(const std::vector<JavaMethodSize>& methods) {
    std::string list;
    for (const JavaMethodSize& method : methods) {
        if (method.codeBytes > LargestMethodBound) {
            list += "\n" + method.name + ": " + std::to_string(method.codeBytes) + " bytes";
        }
    }
    return list;
}

class JavaMillionRules : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = MissingTools();
        if (!missing.empty()) {
            GTEST_SKIP() << "Java is not proven here: " << missing << " is not installed";
        }
        FillTable(document_);
    }

    CodegenDocument document_;
};

TEST_F(JavaMillionRules, TheTreeIsSplitIntoMethodsWellUnderTheCapAndAgreesOnEveryInput) {
    const std::string code =
        GeneratedCode(document_.table, *FindLanguage("Java"), "twenty conditions.dtf",
                      "Table0.java", TreeOptions{}, CodeForm::Tree);
    const std::vector<JavaMethodSize> methods = ProvenMethodSizes(document_, code);
    ASSERT_FALSE(methods.empty());
    EXPECT_LT(Largest(methods), LargestMethodBound) << PastTheBound(methods);
    // The tree could not be one method: its bytecode is many times the cap, in many methods.
    std::uint64_t total = 0;
    for (const JavaMethodSize& method : methods) {
        total += method.codeBytes;
    }
    EXPECT_GT(total, 20 * std::uint64_t{65535});
    EXPECT_GT(methods.size(), 100u);
    RecordProperty("methods", static_cast<int>(methods.size()));
    RecordProperty("largestMethodBytes", std::to_string(Largest(methods)));
    RecordProperty("bytecodeBytes", std::to_string(total));
}

// The form generate writes when no form is asked for: the lookup table, at this size.
TEST_F(JavaMillionRules, TheDefaultFormIsTheLookupTableAndAgreesOnEveryInput) {
    const Language& java = *FindLanguage("Java");
    ASSERT_TRUE(CodeGeneration(document_.table, java).IsTableForm());
    const std::string code =
        GeneratedCode(document_.table, java, "twenty conditions.dtf", "Table0.java");
    const std::vector<JavaMethodSize> methods = ProvenMethodSizes(document_, code);
    ASSERT_FALSE(methods.empty());
    EXPECT_LT(Largest(methods), LargestMethodBound) << PastTheBound(methods);
    RecordProperty("largestMethodBytes", std::to_string(Largest(methods)));
}

} // namespace
} // namespace verilune
