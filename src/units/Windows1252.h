#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace verilune {

// The texts of a table are Windows-1252 bytes. Every byte has a character: the five bytes the
// code page leaves undefined map to the C1 controls of the same value.
char16_t UnicodeOfCp1252(char byte);

// The bytes as UTF-8 text.
std::string Utf8FromCp1252(std::string_view bytes);

// A message of the program as UTF-8. Its own words and the table's texts in it are
// Windows-1252 and become UTF-8; what already is well-formed UTF-8 (a file name, as the file
// system holds it) stays as it is.
std::string Utf8FromMessage(std::string_view message);

// The length of the well-formed UTF-8 sequence text begins with (1 for an ASCII byte), 0 when
// it begins with none.
std::size_t Utf8SequenceLength(std::string_view text);

// True when text is well-formed UTF-8 (no overlong form, surrogate or value past U+10FFFF).
bool IsUtf8(std::string_view text);

// Well-formed UTF-8 text as Windows-1252 bytes: a character outside the code page becomes "?",
// as a text box stores it.
std::string Cp1252FromUtf8(std::string_view text);

} // namespace verilune
