/*
 * Searches lists of text lines for a string, ignoring case, and words the caption for a hit.
 * FindText lays the lines of the given lists end to end in one sequence, starts at the line of the
 * previous hit and goes round once. Each line is searched by Occurrence, which compares bytes
 * through Folded. Nothing is kept between calls, so a caller steps on by passing the last hit back
 * in.
 */
#include "TextSearch.h"

#include <algorithm>

namespace verilune {

namespace {

// Windows-1252 upper case to lower case, the letters outside ASCII included.
unsigned char Folded(unsigned char c) {
    // 0xD7 is the multiplication sign; adding 0x20 would make it equal to the division sign, 0xF7.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<unsigned char>(c + 0x20);
    }
    switch (c) {
    case 0x8A: // S caron
    case 0x8C: // OE
    case 0x8E: // Z caron
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return c;
    }
}

bool SameLetter(char a, char b) {
    return Folded(static_cast<unsigned char>(a)) == Folded(static_cast<unsigned char>(b));
}

// The first occurrence at or after `from`.
std::optional<std::size_t> Occurrence(std::string_view line, std::string_view needle,
                                      std::size_t from) {
    // A line may have become shorter since the hit was found, and an iterator past its end would
    // be undefined. A start equal to the size is allowed and finds nothing.
    if (from > line.size()) {
        return std::nullopt;
    }
    const auto found = std::search(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(),
                                   needle.begin(), needle.end(), SameLetter);
    if (found == line.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - line.begin());
}

} // namespace

std::optional<TextHit> FindText(const std::vector<SearchedList>& lists, std::string_view needle,
                                const std::optional<TextHit>& after) {
    if (needle.empty()) {
        return std::nullopt;
    }
    struct Position {
        TextPlace place;
        int line;
        const std::string* text;
    };
    // The positions in order point into these strings, so they must live until the search ends.
    std::vector<std::vector<std::string>> texts;
    texts.reserve(lists.size());
    std::vector<Position> order;
    std::size_t first = 0;
    for (const SearchedList& searched : lists) {
        const std::vector<std::string>& lines = texts.emplace_back(searched.lines->Lines());
        for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
            if (after && after->place == searched.place && after->line == line) {
                first = order.size();
            }
            order.push_back({searched.place, line, &lines[static_cast<std::size_t>(line)]});
        }
    }
    const std::size_t count = order.size();
    // A hit whose line no longer exists leaves first at 0, and the search then runs from the top.
    const bool resumes = after && count > 0 && order[first].place == after->place &&
                         order[first].line == after->line;
    // Every line once from the hit's own, past the hit; with a hit, its line's start once more
    // at the end, up to the hit itself.
    for (std::size_t step = 0; step < count + (resumes ? 1 : 0); ++step) {
        const std::size_t index = (first + step) % count;
        // One past the old start, so overlapping hits count: "aa" in "aaa" is found at 0, then at
        // 1.
        const std::size_t from = resumes && step == 0 ? after->start + 1 : 0;
        const auto start = Occurrence(*order[index].text, needle, from);
        // With "ab" in the single line "abab" and a hit at 2, step 0 finds nothing from 3, and
        // step 1 finds 0.
        if (start && (step < count || *start <= after->start)) {
            return TextHit{order[index].place, order[index].line, *start};
        }
    }
    return std::nullopt;
}

std::string HitCaption(const TextHit& hit) {
    const std::string number = std::to_string(hit.line + 1);
    switch (hit.place) {
    case TextPlace::ConditionDescription:
        return "Condition " + number;
    case TextPlace::ConditionVariable:
        return "Variable of condition " + number;
    case TextPlace::ActionDescription:
        return "Action " + number;
    case TextPlace::ActionStatement:
        return "Statement of action " + number;
    }
    return {};
}

} // namespace verilune
