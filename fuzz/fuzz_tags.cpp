// Tag lookups over any text: the first line is the tag name, the rest the text searched.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "units/UnitXMLFunctions.h"

using verilune::fuzz::Require;

namespace {

// The name as the tag functions reduce it: one leading "<", then one trailing ">", removed.
std::string_view Reduced(std::string_view name) {
    if (!name.empty() && name.front() == '<') {
        name.remove_prefix(1);
    }
    if (!name.empty() && name.back() == '>') {
        name.remove_suffix(1);
    }
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string_view name = input.substr(0, std::min(newline, input.size()));
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    if (Reduced(name).empty()) {
        return 0; // callers always pass a real tag name
    }
    const std::string value = verilune::ExtractTagValue(text, name);
    Require(value.size() <= text.size(), "a value is never longer than its text");
    Require(value.empty() || text.find(value) != std::string_view::npos,
            "a value is a part of its text");

    // A block is the value taken from the list's whole text, split into lines: leaving out the
    // text's final LF never changes what lies before a closing tag.
    const verilune::StringList lines(text);
    const verilune::StringList block = verilune::ExtractTagBlock(lines, name);
    Require(block.Text() ==
                verilune::StringList(verilune::ExtractTagValue(lines.Text(), name)).Text(),
            "a block is the value of the list's text, split into lines");
    return 0;
}
