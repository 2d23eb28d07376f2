#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace verilune {

// Hashes for the rule indexes: fast and well mixed, nothing more (no protection against
// crafted input, which can only make a check slower, never wrong).
inline std::uint64_t MixBits(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

inline std::uint64_t HashBytes(const char* bytes, std::size_t length) {
    std::uint64_t hash = length * 0x9e3779b97f4a7c15ULL;
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, bytes + at, 8);
        hash = (hash ^ MixBits(chunk)) * 0x9e3779b97f4a7c15ULL;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + at, length - at);
    return MixBits(hash ^ tail);
}

} // namespace verilune
