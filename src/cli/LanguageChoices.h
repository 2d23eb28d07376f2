#pragma once

#include <string>
#include <vector>

#include "codegen/Language.h"

namespace verilune::cli {

// The text in any case, as --language compares names.
std::string Lowered(std::string text);

// The names --language takes, lowered, in the languages' order, joined by separator, the last
// two by lastSeparator: "c|java|python|javascript", or "c, java, python or javascript".
std::string LanguageChoices(const std::vector<Language>& languages, const std::string& separator,
                            const std::string& lastSeparator);

// The Export menu's entries for the languages: "to C, to Java, to Python or to JavaScript".
std::string CodeExportEntries(const std::vector<Language>& languages);

} // namespace verilune::cli
