#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace verilune::cli {

// A command line the user got wrong; the message says how, without the program's name.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// One option a command accepts: a long name ("passes" for --passes), an optional one-letter
// name ('o' for -o, 0 for none), and whether it takes a value.
struct Option {
    std::string longName;
    char shortName = 0;
    bool takesValue = false;
};

// What a command line said: the options given (by long name) and the operands, in order.
class ParsedArguments {
public:
    bool Has(const std::string& longName) const { return given_.count(longName) > 0; }
    // The option's value; nothing when the option was not given.
    std::optional<std::string> Value(const std::string& longName) const;
    const std::vector<std::string>& Operands() const { return operands_; }

private:
    friend class ArgumentParser;
    std::set<std::string> given_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> operands_;
};

// Splits a command's arguments into options and operands, in the usual way: "--name value",
// "--name=value", "-o value", "-ovalue", "--" ending the options, and "-" alone an operand.
// An unknown option, a missing value, a value given to a flag or an option given twice is a
// UsageError.
class ArgumentParser {
public:
    explicit ArgumentParser(std::vector<Option> options);

    ParsedArguments Parse(const std::vector<std::string>& arguments) const;

private:
    const Option* FindLong(const std::string& name) const;
    const Option* FindShort(char name) const;

    std::vector<Option> options_;
};

} // namespace verilune::cli
