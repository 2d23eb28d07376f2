#pragma once

#include <string>
#include <vector>

namespace verilune::testing_support {

// One generated function to prove: its source and its number of conditions.
struct GeneratedTable {
    std::string code;
    int conditions;
};

// A language's compiler or interpreter, driven through a harness program that calls every
// table's function on every input and prints, per table, the line "table i" and then per input
// (in input order: bit n - 1 - r set where condition r does not hold) the actions recorded, as
// " 0 2". The statements of action k call the harness's recorder: Statement(k).
class Toolchain {
public:
    virtual ~Toolchain() = default;
    virtual const char* Language() const = 0;
    // Empty when the toolchain is there, else what is missing.
    virtual std::string Missing() const = 0;
    virtual std::string Statement(int action) const = 0;
    // A statement recording action only when a string literal holding quotes, a backslash and
    // the comment marks of the four languages reached the program intact; it ends in a comment.
    virtual std::string QuotingStatement(int action) const = 0;
    // The file name table i's code must have (Java names its class after it).
    virtual std::string FileName(int table) const = 0;
    // Builds and runs the harness in folder; returns its output, or throws std::runtime_error
    // with the build or run log.
    virtual std::string Run(const std::string& folder,
                            const std::vector<GeneratedTable>& tables) const = 0;
};

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// True when the command is on the PATH.
bool HasCommand(const char* command);
void WriteText(const std::string& path, const std::string& text);
// Runs a fixed command line of ours in folder; its output and errors, and whether it succeeded.
struct CommandResult {
    bool succeeded;
    std::string output;
};
CommandResult RunCommandIn(const std::string& folder, const std::string& command);

// C (gcc), Java (javac and java), Python (python3), JavaScript (node).
const std::vector<const Toolchain*>& Toolchains();

// The text the quoting statements carry, unescaped: 18 characters.
constexpr const char* QuotedText = "a\"b\\c/*d*/e//f#g'h";

} // namespace verilune::testing_support
