/*
 * Supplies FEEL's keyword list and turns free text into output names and a namespace URI. An
 * output name is cleaned to ASCII, checked as a FEEL identifier and then made unique. One
 * OutputNames object has to serve a whole table, because the names already given are kept in it.
 */
#include "DmnNames.h"

#include <cctype>

#include "codegen/Language.h"

namespace verilune {

namespace {

bool IsAsciiAlnum(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && std::isalnum(byte) != 0;
}

} // namespace

const Language& FeelLanguage() {
    static const Language feel = [] {
        Language language;
        language.name = "FEEL";
        language.reservedWords = {"and",      "between",   "else",     "every", "external",
                                  "false",    "for",       "function", "if",    "in",
                                  "instance", "not",       "null",     "of",    "or",
                                  "return",   "satisfies", "some",     "then",  "true"};
        return language;
    }();
    return feel;
}

std::string OutputNames::Make(const std::string& description, int action) {
    std::string name;
    bool gap = false;
    for (const char c : description) {
        if (!IsAsciiAlnum(c)) {
            // Text before the first letter or digit leaves no gap, and a gap at the end is never
            // written: " 10% off!" gives "10_off".
            gap = !name.empty();
            continue;
        }
        if (gap) {
            name.push_back('_');
            gap = false;
        }
        name.push_back(c);
    }
    if (name.empty()) {
        name = "action_" + std::to_string(action + 1);
    } else if (!FeelLanguage().IsIdentifier(name)) {
        name = "action_" + name;
    }
    std::string unique = name;
    // The insert both tests and claims a name. The suffix goes on the base name, so a third
    // "Approve" becomes "Approve_3".
    for (int suffix = 2; !taken_.insert(unique).second; ++suffix) {
        unique = name + "_" + std::to_string(suffix);
    }
    return unique;
}

std::string ModelNamespace(const std::string& name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "urn:com.marrowby.verilune:";
    for (const char c : name) {
        if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_') {
            uri.push_back(c);
        } else {
            // Unsigned, so that a byte above 0x7F still shifts to an index from 0 to 15: 0xE9
            // gives "%E9".
            const auto byte = static_cast<unsigned char>(c);
            uri.push_back('%');
            uri.push_back(Hex[byte >> 4]);
            uri.push_back(Hex[byte & 0x0F]);
        }
    }
    return uri;
}

} // namespace verilune
