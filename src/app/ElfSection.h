#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace verilune {

// The content of the named section of an ELF file (32 or 64 bits, either byte order), or nothing
// when the file cannot be read, is no ELF file, has no such section, or that section lies
// outside the file or is larger than maxSize. Every offset and size in the file is checked
// before use, so any file, however malformed, is read in bounded time and memory.
std::optional<std::string> ReadElfSection(const std::string& path, std::string_view name,
                                          std::size_t maxSize);
// The same for a file already open, read from its start.
std::optional<std::string> ReadElfSection(std::istream& file, std::string_view name,
                                          std::size_t maxSize);

} // namespace verilune
