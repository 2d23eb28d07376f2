/*
 * Converts text between Windows-1252 and UTF-8, and mends messages that mix the two. All reading
 * of UTF-8 goes through one strict decoder, which moves the caller's index forward even when it
 * fails, so every loop over a text comes to an end. The table of high characters serves both
 * directions: indexed by byte one way, searched by code point the other.
 */
#include "Windows1252.h"

#include <array>

namespace verilune {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code point of the UTF-8 sequence at text[i], advancing i past it; -1 for a malformed one.
long NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte tells the sequence's length, its value bits and the smallest value it may
    // carry (a smaller one is an overlong form).
    struct Form {
        unsigned char mask;
        unsigned char lead;
        // Counts the continuation bytes only, without the lead byte.
        int length;
        long smallest;
    };
    static constexpr Form forms[] = {
        {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : forms) {
        if ((lead & candidate.mask) == candidate.lead) {
            form = &candidate;
        }
    }
    // A continuation byte with no lead before it, or a lead from 0xF8 up, fits no form.
    if (form == nullptr) {
        return -1;
    }
    long value = lead & static_cast<unsigned char>(~form->mask);
    const int length = form->length;
    const long smallest = form->smallest;
    for (int k = 0; k < length; ++k, ++i) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return -1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, the euro
        // sign.
        value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < smallest || surrogate || value > 0x10FFFF ? -1 : value;
}

// Expects a code point that was decoded: -1 would pass the first test and come out as byte 0xFF,
// so the caller sorts out failures beforehand.
char ByteForCodePoint(long codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    for (std::size_t k = 0; k < HighCharacters.size(); ++k) {
        if (HighCharacters[k] == codePoint) {
            return static_cast<char>(0x80 + k);
        }
    }
    return '?';
}

} // namespace

char16_t UnicodeOfCp1252(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value < 0xA0 ? HighCharacters[value - 0x80] : char16_t{value};
}

std::string Utf8FromCp1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // No value here exceeds 0xFFFF, so three bytes are enough: 0xE9 becomes C3 A9, and 0x80,
        // the euro sign, E2 82 AC.
        const char16_t unit = UnicodeOfCp1252(byte);
        if (unit < 0x80) {
            text.push_back(byte);
            continue;
        }
        if (unit < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        } else {
            text.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            text.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        }
        text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
    return text;
}

std::size_t Utf8SequenceLength(std::string_view text) {
    // Starts as the index of the lead byte and ends just past the sequence, which makes it the
    // length.
    std::size_t length = 0;
    return text.empty() || NextCodePoint(text, length) < 0 ? 0 : length;
}

std::string Utf8FromMessage(std::string_view message) {
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size();) {
        const std::size_t length = Utf8SequenceLength(message.substr(i));
        if (length == 0) {
            // Only one byte is taken as Windows-1252 and the next is tried afresh, so E9 followed
            // by C3 A9 gives two é, the second copied as it stands.
            text += Utf8FromCp1252(message.substr(i, 1));
            ++i;
        } else {
            text.append(message.substr(i, length));
            i += length;
        }
    }
    return text;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (NextCodePoint(text, i) < 0) {
            return false;
        }
    }
    return true;
}

std::string Cp1252FromUtf8(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const long codePoint = NextCodePoint(text, i);
        // One '?' stands for a whole failed piece, not for each of its bytes: E2 82 41 gives "?A".
        bytes.push_back(codePoint < 0 ? '?' : ByteForCodePoint(codePoint));
    }
    return bytes;
}

} // namespace verilune
