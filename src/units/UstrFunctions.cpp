/*
 * Searches, cuts and tests 8-bit texts, turning the standard library's 0-based offsets into
 * positions from 1, so that 0 is free to mean "not found".
 */
#include "UstrFunctions.h"

#include <algorithm>

namespace verilune {

long long Pos(std::string_view part, std::string_view text) {
    // Without this an empty part would be found at position 1, as find reports offset 0 for it.
    if (part.empty() || text.empty()) {
        return 0;
    }
    const auto found = text.find(part);
    return found == std::string_view::npos ? 0 : static_cast<long long>(found) + 1;
}

std::string_view Copy(std::string_view text, long long start, long long count) {
    // Raising the start leaves the count as it is: start -1 with count 2 on "abc" gives "ab".
    start = std::max(start, 1LL);
    const auto length = static_cast<long long>(text.size());
    if (start > length || count < 1) {
        return {};
    }
    // From position 4 of a text of 5 characters at most 5 - 4 + 1 = 2 are left.
    count = std::min(count, length - start + 1);
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

long long LastPos(std::string_view part, std::string_view text) {
    const auto found = text.rfind(part);
    return found == std::string_view::npos ? 0 : static_cast<long long>(found) + 1;
}

bool IsBlank(std::string_view text) {
    // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and pass as
    // blank.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

bool NoLineIn(const StringList& lines, std::string_view text) {
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && Pos(line, text) != 0) {
            return false;
        }
    }
    return true;
}

int CountNonBlankLines(const TextList& lines) {
    int count = 0;
    for (const std::string& line : lines.Lines()) {
        count += IsBlank(line) ? 0 : 1;
    }
    return count;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace verilune
