/*
 * Measures the bytecode of compiled Java methods from the listing that javap prints. The listing
 * goes to a file in the class's folder and is then read line by line: a member's declaration opens
 * a method, each instruction replaces the last one seen, and the next declaration or the end of
 * the listing closes it. A method's size is the offset of its last instruction plus that
 * instruction's own length.
 */
#include "JavaMethodSizes.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

#include "Toolchains.h"

namespace verilune::testing_support {

namespace {

// The instructions a method of ours can end in, and their sizes in bytes.
const std::map<std::string, std::uint64_t>& FinalInstructionSizes() {
    // javap prints where an instruction starts, not how long it is. A goto has an opcode and a
    // two-byte branch offset, goto_w a four-byte one.
    static const std::map<std::string, std::uint64_t> sizes = {
        {"return", 1},  {"ireturn", 1}, {"lreturn", 1}, {"freturn", 1}, {"dreturn", 1},
        {"areturn", 1}, {"athrow", 1},  {"goto", 3},    {"goto_w", 5}};
    return sizes;
}

struct Method {
    std::string name;
    std::uint64_t lastOffset = 0;
    std::string lastInstruction;
};

JavaMethodSize Sized(const Method& method) {
    const auto size = FinalInstructionSizes().find(method.lastInstruction);
    if (size == FinalInstructionSizes().end()) {
        // An unknown ending stops the reading instead of yielding a size that is too small.
        throw std::runtime_error(method.name + " ends in \"" + method.lastInstruction +
                                 "\", whose size is not known here");
    }
    // A method whose last line is "12: ireturn" has 12 + 1 = 13 bytes.
    return {method.name, method.lastOffset + size->second};
}

// A member's declaration, indented by two spaces and ending in ';'.
bool IsMember(const std::string& line) {
    return line.size() > 3 && line.compare(0, 2, "  ") == 0 && line[2] != ' ' && line.back() == ';';
}

// An instruction: its offset, ':' and a mnemonic. The entries of a switch ("3: 44",
// "default: 99") have no mnemonic.
bool IsInstruction(const std::string& line, std::uint64_t& offset, std::string& mnemonic) {
    std::size_t at = line.find_first_not_of(' ');
    const std::size_t digits =
        at == std::string::npos ? at : line.find_first_not_of("0123456789", at);
    // A blank line leaves digits at npos, which is tested before line[digits] is read.
    if (at == 0 || digits == std::string::npos || digits == at || line[digits] != ':') {
        return false;
    }
    const std::size_t start = line.find_first_not_of(' ', digits + 1);
    if (start == std::string::npos || !std::islower(static_cast<unsigned char>(line[start]))) {
        return false;
    }
    std::size_t end = start;
    while (end < line.size() &&
           (std::islower(static_cast<unsigned char>(line[end])) ||
            std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '_')) {
        ++end;
    }
    // Written only once the line is accepted: the caller passes the current method's own fields,
    // and a rejected line must leave its last instruction as it was.
    offset = std::stoull(line.substr(at, digits - at));
    mnemonic = line.substr(start, end - start);
    return true;
}

} // namespace

std::vector<JavaMethodSize> ReadMethodSizes(std::istream& javapOutput) {
    std::vector<JavaMethodSize> sizes;
    Method method;
    bool inCode = false;
    const auto finish = [&] {
        // Fields and abstract methods have no instructions and add no entry.
        if (inCode) {
            sizes.push_back(Sized(method));
        }
        inCode = false;
    };
    std::string line;
    while (std::getline(javapOutput, line)) {
        if (IsMember(line)) {
            finish();
            method = Method{line.substr(2), 0, {}};
        } else if (IsInstruction(line, method.lastOffset, method.lastInstruction)) {
            inCode = true;
        }
    }
    // No declaration follows the last method, so it is closed here.
    finish();
    return sizes;
}

std::vector<JavaMethodSize> CompiledMethodSizes(const std::string& folder,
                                                const std::string& className) {
    // The class name is ours; no table text reaches the shell.
    const CommandResult result =
        RunCommandIn(folder, "javap -c -p " + className + ".class >javap.txt && echo done");
    // The listing itself went to javap.txt.
    if (!result.succeeded) {
        throw std::runtime_error("javap failed:\n" + result.output.substr(0, 4000));
    }
    std::ifstream listing(folder + "/javap.txt");
    return ReadMethodSizes(listing);
}

} // namespace verilune::testing_support
