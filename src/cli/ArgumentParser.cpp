/*
 * Sorts a command's arguments into options and operands in one pass from left to right. An
 * argument's leading dashes decide how it is read, its name is looked up in the table given to the
 * constructor, and one shared step checks and records both long and short forms. Recording goes by
 * long name, so either spelling is found under the same key. The first mistake throws UsageError,
 * so the caller gets a complete result or none.
 */
#include "ArgumentParser.h"

#include <utility>

namespace verilune::cli {

// A flag that was given has no value either, so only Has can tell it from one left out.
std::optional<std::string> ParsedArguments::Value(const std::string& longName) const {
    const auto found = values_.find(longName);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

ArgumentParser::ArgumentParser(std::vector<Option> options) : options_(std::move(options)) {}

const Option* ArgumentParser::FindLong(const std::string& name) const {
    for (const Option& option : options_) {
        if (option.longName == name) {
            return &option;
        }
    }
    return nullptr;
}

const Option* ArgumentParser::FindShort(char name) const {
    for (const Option& option : options_) {
        // 0 stands for no short name and must not match, even when name itself is 0.
        if (option.shortName != 0 && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

ParsedArguments ArgumentParser::Parse(const std::vector<std::string>& arguments) const {
    ParsedArguments parsed;
    const auto take = [&parsed](const Option& option, const std::string& shownName,
                                std::optional<std::string> value) {
        // insert reports false when the name is already there. The key is the long name, so "-o a
        // --output b" is refused as a repeat just like "-o a -o b".
        if (!parsed.given_.insert(option.longName).second) {
            throw UsageError("option '" + shownName + "' given twice");
        }
        if (option.takesValue && !value) {
            throw UsageError("option '" + shownName + "' needs a value");
        }
        if (!option.takesValue && value) {
            throw UsageError("option '" + shownName + "' takes no value");
        }
        if (value) {
            parsed.values_[option.longName] = std::move(*value);
        }
    };

    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        // This test comes first so that everything after "--" is an operand, a second "--"
        // included. It also takes "-" and the empty string, which is why argument[1] can be read
        // below.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            parsed.operands_.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument.compare(0, 2, "--") == 0) {
            const std::size_t equals = argument.find('=');
            // In "--passes=3" the sign is at 8, so 6 characters from 2 on give "passes". Without a
            // sign equals is npos, and npos - 2 is still large enough to take the rest.
            const std::string name = argument.substr(2, equals - 2);
            const Option* option = FindLong(name);
            if (option == nullptr) {
                throw UsageError("unknown option '--" + name + "'");
            }
            std::optional<std::string> value;
            if (equals != std::string::npos) {
                // "--name=" gives an empty value, which counts as given, not as missing.
                value = argument.substr(equals + 1);
            } else if (option->takesValue && hasNext) {
                // The next argument is taken even when it starts with a dash, and advancing i
                // keeps it from being parsed again.
                value = arguments[++i];
            }
            take(*option, "--" + name, std::move(value));
        } else {
            const Option* option = FindShort(argument[1]);
            const std::string shown = argument.substr(0, 2);
            if (option == nullptr) {
                throw UsageError("unknown option '" + shown + "'");
            }
            std::optional<std::string> value;
            if (argument.size() > 2) {
                // Short flags cannot be bundled: whatever follows the letter is its value, so
                // "-hx" is refused when h is a flag.
                value = argument.substr(2);
            } else if (option->takesValue && hasNext) {
                value = arguments[++i];
            }
            take(*option, shown, std::move(value));
        }
    }
    return parsed;
}

} // namespace verilune::cli
