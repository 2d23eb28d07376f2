#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codegen/Language.h"
#include "codegen/LanguageDescriptions.h"
#include "support/TestFiles.h"

namespace verilune::testing_support {

// The compiled-in languages and, after them, one more read from its description file, as the
// build would compile it in had its name been added to the list: Lua, from tests/data/languages.
inline std::vector<Language> LanguagesWithLua(const std::string& testData) {
    const std::string lua = ReadBytes(testData + "/languages/Lua.lang");
    std::vector<std::string_view> descriptions = LanguageDescriptions();
    descriptions.push_back(lua);
    return ReadLanguages(descriptions);
}

} // namespace verilune::testing_support
