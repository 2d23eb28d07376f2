/*
 * Turns textual descriptions into Language records and answers questions about names and
 * statements in those languages. ReadLanguage splits a description into lines and hands each field
 * and value to SetField, which finds most members through tables of member pointers; a line it
 * refuses ends the reading with an exception. The records of the compiled-in descriptions are
 * built once, by Languages. The queries rest on what was read: IsIdentifier refuses the words
 * ReservationOf reports, and JoinsNextLine follows lineSplice and trigraphs.
 */
#include "Language.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "LanguageDescriptions.h"

namespace verilune {

namespace {

// A value in double quotes is taken without them, so that spaces at either end count.
std::string Unquoted(std::string_view value) {
    // The length test keeps a lone quote as it is and stops the subtraction below from wrapping.
    // Just the outer pair goes; quotes further in stay.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Sets one field from one line of a description; false for a field no language has.
bool SetField(Language& language, std::string_view field, std::string_view value) {
    // Pointers to members let one lookup serve the plain text fields. A later line for the same
    // field replaces the earlier value.
    static const std::map<std::string_view, std::string Language::*, std::less<>> texts = {
        {"name", &Language::name},
        {"extension", &Language::extension},
        {"lineComment", &Language::lineComment},
        {"indent", &Language::indent},
        {"booleanType", &Language::booleanType},
        {"trueLiteral", &Language::trueLiteral},
        {"falseLiteral", &Language::falseLiteral},
        {"identifierExtras", &Language::identifierExtras},
        {"functionOpen", &Language::functionOpen},
        {"parameter", &Language::parameter},
        {"parameterSeparator", &Language::parameterSeparator},
        {"noParameters", &Language::noParameters},
        {"ifOpen", &Language::ifOpen},
        {"elseIfOpen", &Language::elseIfOpen},
        {"elseOpen", &Language::elseOpen},
        {"blockClose", &Language::blockClose},
        {"emptyBlock", &Language::emptyBlock},
        {"functionClose", &Language::functionClose},
        {"lineSplice", &Language::lineSplice},
        {"unusedParameter", &Language::unusedParameter},
        {"helperOpen", &Language::helperOpen},
        {"callStatement", &Language::callStatement},
        {"classOpen", &Language::classOpen},
        {"publicWord", &Language::publicWord},
        {"fallbackClass", &Language::fallbackClass},
        {"classClose", &Language::classClose},
        {"tableOpen", &Language::tableOpen},
        {"tableItem", &Language::tableItem},
        {"tableClose", &Language::tableClose},
        {"inputStart", &Language::inputStart},
        {"inputBit", &Language::inputBit},
        {"switchOpen", &Language::switchOpen},
        {"caseOpen", &Language::caseOpen},
        {"caseNextOpen", &Language::caseNextOpen},
        {"caseBreak", &Language::caseBreak},
        {"caseClose", &Language::caseClose},
        {"switchClose", &Language::switchClose},
    };
    static const std::map<std::string_view, std::vector<std::string> Language::*, std::less<>>
        lists = {
            {"reservedWords", &Language::reservedWords},
            {"reservedPrefixes", &Language::reservedPrefixes},
            {"predefinedNames", &Language::predefinedNames},
        };
    if (const auto text = texts.find(field); text != texts.end()) {
        language.*(text->second) = Unquoted(value);
    } else if (const auto list = lists.find(field); list != lists.end()) {
        // List fields grow instead: several reservedWords lines add up, and a blank value adds
        // nothing.
        std::vector<std::string>& words = language.*(list->second);
        const std::vector<std::string> read = Words(value);
        words.insert(words.end(), read.begin(), read.end());
    } else if (field == "fileHeader") {
        language.fileHeader.push_back(Unquoted(value));
    } else if (field == "lookup") {
        language.lookup.push_back(Unquoted(value));
    } else if (field == "tablePart") {
        // std::stoul throws by itself when the value does not start with a number or is out of
        // range, so such a line ends ReadLanguage without the message about an unknown line.
        language.tablePart = std::stoul(std::string(value));
    } else if (field == "commentEscape") {
        const std::vector<std::string> pair = Words(value);
        if (pair.size() != 2) {
            return false;
        }
        language.commentEscapes.emplace_back(pair[0], pair[1]);
    } else if (field == "functionIndent") {
        language.functionIndent = std::stoi(std::string(value));
    } else if (field == "functionBudget") {
        language.functionBudget = std::stoul(std::string(value));
    } else if (field == "tableInFunction") {
        language.tableInFunction = value == "true";
    } else if (field == "trigraphs") {
        language.trigraphs = value == "true";
    } else {
        return false;
    }
    return true;
}

} // namespace

Language ReadLanguage(std::string_view description) {
    Language language;
    std::istringstream lines{std::string(description)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The first space ends the field's name; further ones belong to the value. Without a
        // space, npos makes substr take the whole line as the field, and the value is empty. Both
        // views point into line, which the next getline overwrites, so SetField must store copies.
        const std::size_t space = line.find(' ');
        const std::string_view field = std::string_view(line).substr(0, space);
        const std::string_view value = space == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(line).substr(space + 1);
        if (!SetField(language, field, value)) {
            throw std::invalid_argument("Unknown line in a language description: " + line);
        }
    }
    return language;
}

// The order decides for a word found in several lists: an exact reserved word wins over a prefix,
// and a prefix over a predefined name. Case counts.
Language::Reservation Language::ReservationOf(const std::string& word) const {
    const auto isIn = [&word](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    if (isIn(reservedWords)) {
        return Reservation::Word;
    }
    for (const std::string& prefix : reservedPrefixes) {
        if (word.compare(0, prefix.size(), prefix) == 0) {
            return Reservation::Prefix;
        }
    }
    return isIn(predefinedNames) ? Reservation::Predefined : Reservation::None;
}

namespace {

// Whether the line's end lies in a comment: Python's comments start at a "#" outside a string,
// and a backslash in a string escapes the next character.
bool EndsInComment(const std::string& line) {
    char quote = 0;
    bool triple = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (quote == 0) {
            if (c == '#') {
                return true;
            }
            if (c == '\'' || c == '"') {
                quote = c;
                // Three equal characters are needed, so an empty string is not taken for a triple
                // quote: its first quote opens and its second closes. For a triple quote, the jump
                // of 2 and the loop's own step pass all three.
                triple = line.compare(at, 3, std::string(3, c)) == 0;
                at += triple ? 2 : 0;
            }
        } else if (c == '\\') {
            // Skipping the escaped character keeps an escaped quote from closing the string: in
            // "\"#" the # is still inside, so the result is false.
            ++at;
        } else if (c == quote && (!triple || line.compare(at, 3, std::string(3, c)) == 0)) {
            at += triple ? 2 : 0;
            quote = 0;
        }
    }
    return false;
}

} // namespace

bool Language::JoinsNextLine(const std::string& statement) const {
    if (lineSplice.empty()) {
        return false;
    }
    std::string_view line(statement);
    if (lineSplice == "always") {
        // C joins across blanks after the backslash too (gcc warns, and joins).
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        // The literal escapes a question mark so that a compiler that honours trigraphs does not
        // turn it into a backslash here. With the blanks stripped, both tests look at the last
        // visible characters.
        const bool trigraph =
            trigraphs && line.size() >= 3 && line.substr(line.size() - 3) == "?\?/";
        return trigraph || (!line.empty() && line.back() == '\\');
    }
    // Blanks are not stripped in this case, so one after the backslash means no join.
    return !line.empty() && line.back() == '\\' && !EndsInComment(statement);
}

bool Language::IsIdentifier(const std::string& word) const {
    const auto isWordChar = [this](char c) {
        // std::isalnum is undefined for a negative char, hence the cast. The bound of 0x80 keeps a
        // locale from admitting more letters, and it applies to identifierExtras as well.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 &&
               (std::isalnum(byte) || c == '_' || identifierExtras.find(c) != std::string::npos);
    };
    return !word.empty() && std::all_of(word.begin(), word.end(), isWordChar) &&
           !std::isdigit(static_cast<unsigned char>(word.front())) && !IsReserved(word);
}

std::vector<Language> ReadLanguages(const std::vector<std::string_view>& descriptions) {
    std::vector<Language> read;
    for (const std::string_view description : descriptions) {
        read.push_back(ReadLanguage(description));
    }
    return read;
}

const std::vector<Language>& Languages() {
    // Built on the first call and kept until the program ends, so pointers into it stay valid. If
    // a description is refused, the exception reaches the caller and the next call tries again.
    static const std::vector<Language> languages = ReadLanguages(LanguageDescriptions());
    return languages;
}

// The result points into languages and must not outlive that list. Names match exactly, case
// included.
const Language* FindLanguage(const std::string& name, const std::vector<Language>& languages) {
    for (const Language& language : languages) {
        if (language.name == name) {
            return &language;
        }
    }
    return nullptr;
}

} // namespace verilune
