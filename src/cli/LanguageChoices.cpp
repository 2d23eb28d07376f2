/*
 * Joins languages into one phrase, with Joined doing the work for both public lists and a callable
 * supplying the words for each language.
 */
#include "LanguageChoices.h"

#include <cctype>

namespace verilune::cli {

namespace {

template <typename Text>
std::string Joined(const std::vector<Language>& languages, const Text& text,
                   const std::string& separator, const std::string& lastSeparator) {
    std::string joined;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (i > 0) {
            // With three languages, index 1 gets separator and index 2 lastSeparator, as in "a, b
            // or c"; with two, only lastSeparator is used.
            joined += i + 1 == languages.size() ? lastSeparator : separator;
        }
        joined += text(languages[i]);
    }
    return joined;
}

} // namespace

std::string Lowered(std::string text) {
    for (char& character : text) {
        // std::tolower is undefined for most negative values, which a plain char above 0x7F can
        // be.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return text;
}

std::string LanguageChoices(const std::vector<Language>& languages, const std::string& separator,
                            const std::string& lastSeparator) {
    return Joined(
        languages, [](const Language& language) { return Lowered(language.name); }, separator,
        lastSeparator);
}

std::string CodeExportEntries(const std::vector<Language>& languages) {
    return Joined(
        languages, [](const Language& language) { return "to " + language.name; }, ", ", " or ");
}

} // namespace verilune::cli
