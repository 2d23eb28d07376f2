/*
 * Runs generated decision functions in C, Java, Python and JavaScript and returns what they
 * recorded as text in one shared format, so that a test can compare any of the languages with the
 * same expected lines. A toolchain writes the tables' code into the given folder, assembles a
 * harness program as a string, runs it through the shell and reads back out.txt. The harness
 * defines the recorder that the action statements call and loops over the inputs. Arguments and
 * Bound give expressions valid in all four languages, so the order of the inputs is set in one
 * place.
 */
#include "Toolchains.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace verilune::testing_support {

namespace {

// The literal of QuotedText, the same in the four languages.
const std::string QuotedLiteral = R"("a\"b\\c/*d*/e//f#g'h")";

// A file that cannot be opened reads as an empty string, not as an error, so a log that was never
// made just leaves a message without detail.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Binary mode keeps CR LF and every other byte as given. A failed open also ends in the throw,
// since it leaves the stream in a failed state.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The shell's own command -v looks the name up and its exit status is the answer; nothing of the
// tool itself runs.
bool HasCommand(const char* command) {
    // The command names are ours, fixed in this file; no table text reaches a shell.
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "verilune-proof-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the folder in the same step, so two test
    // processes cannot get the same one. It needs a writable buffer, hence the non-const string,
    // which then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

// The error_code overload reports failure without throwing, as a destructor must not throw; a
// folder that cannot be removed is left behind.
TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Unlike RunIn, a failing command is reported in the result and does not throw. The cd comes
// first, so the relative run.txt lands in folder.
CommandResult RunCommandIn(const std::string& folder, const std::string& command) {
    const std::string line = "cd '" + folder + "' && " + command + " >run.txt 2>&1";
    const bool succeeded = std::system(line.c_str()) == 0;
    return {succeeded, ReadText(folder + "/run.txt")};
}

namespace {

// Runs a fixed command line in folder (a temporary folder of ours), its output to out.txt and
// its errors to log.txt; throws with the log when it fails.
void RunIn(const std::string& folder, const std::string& command, const std::string& output) {
    // Errors go to a file apart from the output, so that a tool's warnings cannot mix with the
    // lines a test compares. Each step overwrites log.txt, so after a failure it holds that step's
    // errors.
    const std::string line = "cd '" + folder + "' && " + command + " >" + output + " 2>log.txt";
    if (std::system(line.c_str()) != 0) {
        throw std::runtime_error(command + " failed:\n" +
                                 ReadText(folder + "/log.txt").substr(0, 4000));
    }
}

// The arguments of table t's call for input m: condition r holds where bit n - 1 - r is 0.
std::string Arguments(int conditions, const std::string& separator = ", ") {
    // The loop variable of every harness must be called m. With 3 conditions and m = 5 (binary
    // 101), the shifts are 2, 1 and 0 and the arguments come out false, true, false. The
    // comparison with 0 is what makes each a boolean, which Java demands.
    std::string arguments;
    for (int r = 0; r < conditions; ++r) {
        arguments += (r > 0 ? separator : "") + std::string("((m >> ") +
                     std::to_string(conditions - 1 - r) + ") & 1) == 0";
    }
    return arguments;
}

// The number of inputs: 3 conditions give (1 << 3), which is 8, and none give 1, a single call
// without arguments. The parentheses are needed, as the Python harness writes this straight after
// range. The count must stay below 31 conditions, where the shift would leave a signed 32-bit
// integer.
std::string Bound(int conditions) {
    return "(1 << " + std::to_string(conditions) + ")";
}

// All tables are included into one harness.c. A macro renames decide to decide_0, decide_1 and so
// on around each include, so that their definitions do not clash in the one translation unit.
class CToolchain : public Toolchain {
public:
    const char* Language() const override { return "C"; }
    std::string Missing() const override { return HasCommand("gcc") ? "" : "gcc"; }
    std::string Statement(int action) const override {
        return "rec(" + std::to_string(action) + ");";
    }
    std::string QuotingStatement(int action) const override {
        // sizeof counts the terminating null as well, hence the - 1. A literal of another length
        // records 99 in place of the action, which shows up as a wrong output line.
        return "rec(sizeof(" + QuotedLiteral + ") - 1 == 18 ? " + std::to_string(action) +
               " : 99); /* \"done\" */";
    }
    std::string FileName(int table) const override {
        return "table" + std::to_string(table) + ".c";
    }
    std::string Run(const std::string& folder,
                    const std::vector<GeneratedTable>& tables) const override {
        // The recorder stands before the includes because the tables' statements call it, and C
        // needs the declaration first.
        std::string harness =
            "#include <stdio.h>\nstatic void rec(int k) { printf(\" %d\", k); }\n";
        std::string calls;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const std::string name = "decide_" + std::to_string(t);
            WriteText(folder + "/" + FileName(static_cast<int>(t)), tables[t].code);
            harness += "#define decide " + name + "\n#include \"" + FileName(static_cast<int>(t)) +
                       "\"\n#undef decide\n";
            // puts ends the table line itself, while an input's line is ended by putchar after the
            // call. An input that records nothing therefore still gives an empty line, and lines
            // stay matched to inputs.
            calls += "    puts(\"table " + std::to_string(t) + "\");\n    for (m = 0; m < " +
                     Bound(tables[t].conditions) + "; ++m) {\n        " + name + "(" +
                     Arguments(tables[t].conditions) + ");\n        putchar('\\n');\n    }\n";
        }
        harness += "int main(void) {\n    long m;\n" + calls + "    return 0;\n}\n";
        WriteText(folder + "/harness.c", harness);
        // With -Werror a mere warning in the generated code fails the build, and RunIn throws with
        // the compiler's message.
        RunIn(folder, "gcc -std=c11 -pedantic -Wall -Wextra -Werror -O1 -o harness harness.c",
              "build.txt");
        RunIn(folder, "./harness", "out.txt");
        return ReadText(folder + "/out.txt");
    }
};

// The generated classes call Harness.rec and Harness calls their static decide, so all sources are
// compiled by one javac command. The class files land in folder itself, where javap can read their
// sizes after the run.
class JavaToolchain : public Toolchain {
public:
    const char* Language() const override { return "Java"; }
    std::string Missing() const override {
        return HasCommand("javac") && HasCommand("java") ? "" : "javac and java (a JDK)";
    }
    std::string Statement(int action) const override {
        return "Harness.rec(" + std::to_string(action) + ");";
    }
    std::string QuotingStatement(int action) const override {
        return "Harness.rec(" + QuotedLiteral + ".length() == 18 ? " + std::to_string(action) +
               " : 99); /* \"done\" */";
    }
    std::string FileName(int table) const override {
        return "Table" + std::to_string(table) + ".java";
    }
    std::string Run(const std::string& folder,
                    const std::vector<GeneratedTable>& tables) const override {
        std::string calls;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            WriteText(folder + "/" + FileName(static_cast<int>(t)), tables[t].code);
            calls += "        out.append(\"table " + std::to_string(t) + "\\n\");\n" +
                     "        for (int m = 0; m < " + Bound(tables[t].conditions) +
                     "; ++m) {\n            Table" + std::to_string(t) + ".decide(" +
                     Arguments(tables[t].conditions) + ");\n            out.append('\\n');\n" +
                     "        }\n";
        }
        // The output gathers in one StringBuilder and is printed once at the end, which spares a
        // million-input table a print per call.
        WriteText(folder + "/Harness.java",
                  "public class Harness {\n    static final StringBuilder out = new "
                  "StringBuilder();\n    static void rec(int k) { out.append(' ').append(k); }\n"
                  "    public static void main(String[] args) {\n" +
                      calls + "        System.out.print(out);\n    }\n}\n");
        // A million-rule tree takes javac about 1.4 GB of heap. Capped, it takes neither the
        // quarter of the machine's memory the JVM would otherwise allow itself, nor, with the
        // serial collector, a thread per core for collecting.
        RunIn(folder, "javac -J-Xmx2g -J-XX:+UseSerialGC -encoding UTF-8 -d . *.java", "build.txt");
        RunIn(folder, "java -cp . Harness", "out.txt");
        return ReadText(folder + "/out.txt");
    }
};

// Each file is executed with a dictionary of its own as its globals, already holding rec. That
// lets the statements find the recorder and keeps one table's decide from replacing another's.
class PythonToolchain : public Toolchain {
public:
    const char* Language() const override { return "Python"; }
    std::string Missing() const override { return HasCommand("python3") ? "" : "python3"; }
    std::string Statement(int action) const override {
        return "rec(" + std::to_string(action) + ")";
    }
    std::string QuotingStatement(int action) const override {
        // The trailing backslash is deliberate input for the generator: inside a Python comment it
        // does not continue the line, so whatever follows must still stand as a line of its own.
        return "rec(" + std::to_string(action) + " if len(" + QuotedLiteral +
               ") == 18 else 99)  # \"done\" \\";
    }
    std::string FileName(int table) const override {
        return "table" + std::to_string(table) + ".py";
    }
    std::string Run(const std::string& folder,
                    const std::vector<GeneratedTable>& tables) const override {
        std::string harness = "import sys\nline = []\ndef rec(k):\n    line.append(' %d' % k)\n"
                              "def load(path):\n    scope = {'rec': rec}\n"
                              "    with open(path, encoding='utf-8') as source:\n"
                              "        exec(compile(source.read(), path, 'exec'), scope)\n"
                              "    return scope['decide']\nout = []\n";
        for (std::size_t t = 0; t < tables.size(); ++t) {
            WriteText(folder + "/" + FileName(static_cast<int>(t)), tables[t].code);
            // The list is emptied before each call, so that a line holds the actions of one input
            // alone.
            harness += "decide = load('" + FileName(static_cast<int>(t)) +
                       "')\nout.append('table " + std::to_string(t) + "\\n')\nfor m in range" +
                       Bound(tables[t].conditions) + ":\n    line.clear()\n    decide(" +
                       Arguments(tables[t].conditions) +
                       ")\n    out.append(''.join(line) + '\\n')\n";
        }
        harness += "sys.stdout.write(''.join(out))\n";
        WriteText(folder + "/harness.py", harness);
        RunIn(folder, "python3 harness.py", "out.txt");
        return ReadText(folder + "/out.txt");
    }
};

// The source becomes the body of a function that takes rec and returns decide. The newline before
// the added return matters: without it, a file ending in a // comment would swallow the return.
class JavaScriptToolchain : public Toolchain {
public:
    const char* Language() const override { return "JavaScript"; }
    std::string Missing() const override { return HasCommand("node") ? "" : "node"; }
    std::string Statement(int action) const override {
        return "rec(" + std::to_string(action) + ");";
    }
    std::string QuotingStatement(int action) const override {
        // The // comment runs to the end of the line, so the generated code cannot put anything
        // after this statement on the same line.
        return "rec(" + QuotedLiteral + ".length === 18 ? " + std::to_string(action) +
               " : 99); // \"done\"";
    }
    std::string FileName(int table) const override {
        return "table" + std::to_string(table) + ".js";
    }
    std::string Run(const std::string& folder,
                    const std::vector<GeneratedTable>& tables) const override {
        // Each table's file is read and run in a scope of its own, as a module would be.
        std::string harness = "'use strict';\nconst fs = require('fs');\nlet line = [];\n"
                              "function rec(k) { line.push(' ' + k); }\n"
                              "function load(path) {\n"
                              "    return new Function('rec', fs.readFileSync(path, 'utf8') + "
                              "'\\nreturn decide;')(rec);\n"
                              "}\nconst out = [];\n";
        for (std::size_t t = 0; t < tables.size(); ++t) {
            WriteText(folder + "/" + FileName(static_cast<int>(t)), tables[t].code);
            // The braces give each table a block of its own, without which the second const decide
            // would be a redeclaration. rec looks line up at each call, so assigning a new array
            // is enough to start the next input.
            harness += "{\n    const decide = load(__dirname + '/" + FileName(static_cast<int>(t)) +
                       "');\n    out.push('table " + std::to_string(t) +
                       "\\n');\n    for (let m = 0; m < " + Bound(tables[t].conditions) +
                       "; ++m) {\n        line = [];\n        decide(" +
                       Arguments(tables[t].conditions) +
                       ");\n        out.push(line.join('') + '\\n');\n    }\n}\n";
        }
        harness += "fs.writeSync(1, out.join(''));\n";
        WriteText(folder + "/harness.js", harness);
        RunIn(folder, "node harness.js", "out.txt");
        return ReadText(folder + "/out.txt");
    }
};

} // namespace

// The objects are built on the first call and live until the program ends, so callers may keep the
// pointers and must not delete them.
const std::vector<const Toolchain*>& Toolchains() {
    static const CToolchain c;
    static const JavaToolchain java;
    static const PythonToolchain python;
    static const JavaScriptToolchain javaScript;
    static const std::vector<const Toolchain*> toolchains = {&c, &java, &python, &javaScript};
    return toolchains;
}

} // namespace verilune::testing_support
