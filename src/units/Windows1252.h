#pragma once

#include <string>
#include <string_view>

namespace verilune {

// The texts of a table are Windows-1252 bytes. Every byte has a character: the five bytes the
// code page leaves undefined map to the C1 controls of the same value.
char16_t UnicodeOfCp1252(char byte);

// The bytes as UTF-8 text.
std::string Utf8FromCp1252(std::string_view bytes);

} // namespace verilune
