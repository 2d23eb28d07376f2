#include "UnitXMLFunctions.h"

#include <stdexcept>

#include "UstrFunctions.h"

namespace verilune {

namespace {

struct Tags {
    std::string open;
    std::string close;
    long long nameLength;
};

Tags MakeTags(std::string_view name) {
    if (!name.empty() && name.front() == '<') {
        name.remove_prefix(1);
    }
    if (!name.empty() && name.back() == '>') {
        name.remove_suffix(1);
    }
    if (name.empty()) {
        throw std::invalid_argument("empty tag name");
    }
    return {"<" + std::string(name) + ">", "</" + std::string(name) + ">",
            static_cast<long long>(name.size())};
}

// What stands between the first opening tag and the first closing tag after it, or nothing when
// no closing tag follows. The last `leftOut` characters of the text are not searched.
std::string_view BetweenTags(std::string_view text, std::string_view tagName, long long leftOut) {
    const Tags tags = MakeTags(tagName);
    const auto length = static_cast<long long>(text.size());
    const long long opening = Pos(tags.open, text);
    // Without an opening tag the search starts at character N + 2 all the same.
    const std::string_view rest =
        Copy(text, opening + tags.nameLength + 2, length - opening - tags.nameLength - 1 - leftOut);
    const long long closing = Pos(tags.close, rest);
    return closing == 0 ? std::string_view() : Copy(rest, 1, closing - 1);
}

} // namespace

std::string ExtractTagValue(std::string_view text, std::string_view tagName) {
    return std::string(FindTagValue(text, tagName));
}

std::string_view FindTagValue(std::string_view text, std::string_view tagName) {
    return BetweenTags(text, tagName, 0);
}

std::string_view FindTagBlock(std::string_view text, std::string_view tagName) {
    // The text's final LF is left out, as no closing tag can hold it.
    return BetweenTags(text, tagName, 1);
}

StringList ExtractTagBlock(const StringList& lines, std::string_view tagName) {
    return StringList(FindTagBlock(lines.Text(), tagName));
}

} // namespace verilune
