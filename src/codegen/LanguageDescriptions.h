#pragma once

#include <string_view>
#include <vector>

namespace verilune {

// The texts of the files in codegen/languages, in menu order, as the build compiled them in.
const std::vector<std::string_view>& LanguageDescriptions();

} // namespace verilune
