#pragma once

#include <string>
#include <string_view>

namespace verilune::cli {

// The text as a JSON string, quotes included. File names are bytes: valid UTF-8 passes through,
// any other byte becomes U+FFFD, so the result is always valid JSON.
std::string JsonString(std::string_view text);

} // namespace verilune::cli
