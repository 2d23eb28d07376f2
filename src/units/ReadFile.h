#pragma once

#include <cstddef>
#include <string>

namespace verilune {

// The whole content of a file: "Cannot open file %s" when it cannot be read, and a clear refusal
// when it holds more than maxSize bytes, so that no file can make us allocate without bound.
std::string ReadWholeFile(const std::string& path, std::size_t maxSize);

} // namespace verilune
