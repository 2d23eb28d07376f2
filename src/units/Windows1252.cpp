/*
 * Turns Windows-1252 bytes into Unicode, one character per byte, and then into UTF-8. Bytes 0x80
 * to 0x9F go through a table and the others keep their value. Table values reach past 0x7FF, so a
 * byte can grow to as many as three bytes of UTF-8.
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

} // namespace

char16_t UnicodeOfCp1252(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value < 0xA0 ? HighCharacters[value - 0x80] : char16_t{value};
}

std::string Utf8FromCp1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const char16_t unit = UnicodeOfCp1252(byte);
        if (unit < 0x80) {
            text.push_back(byte);
            continue;
        }
        // Two bytes suffice below 0x800: 0xE9 becomes C3 A9. Byte 0x80 is 0x20AC and takes three,
        // E2 82 AC; the last byte is written in common below.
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

} // namespace verilune
