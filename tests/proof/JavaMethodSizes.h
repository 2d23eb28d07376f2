#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace verilune::testing_support {

// A compiled Java method and the length of its bytecode, which the class file caps at 65535.
struct JavaMethodSize {
    std::string name; // as javap declares it, "static void decide(boolean, boolean);"
    std::uint64_t codeBytes;
};

// The methods of javap -c output, each with its code length: the offset of its last instruction
// and that instruction's size. Throws std::runtime_error for a method that ends in an instruction
// whose size it does not know, rather than guess.
std::vector<JavaMethodSize> ReadMethodSizes(std::istream& javapOutput);

// javap -c -p over folder/className.class; throws std::runtime_error when javap fails.
std::vector<JavaMethodSize> CompiledMethodSizes(const std::string& folder,
                                                const std::string& className);

} // namespace verilune::testing_support
