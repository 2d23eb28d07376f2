#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verilune {

// The rules that share a key in the reduction index, in order. Rules join and leave anywhere in
// the order and the first at or after a position is asked for; they are kept in sorted chunks of
// bounded size, so each of these stays cheap however many rules share the key (a file may hold a
// million alike).
class SortedRules {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    bool Empty() const { return chunks_.empty(); }
    // A rule not yet in the set.
    void Insert(std::uint32_t rule);
    // Nothing happens for a rule not in the set.
    void Erase(std::uint32_t rule);
    // The first rule at or after the cursor, or None.
    std::uint32_t FirstAtOrAfter(std::uint32_t cursor) const;

private:
    static constexpr std::size_t MaxChunk = 256;
    using Chunk = std::vector<std::uint32_t>;

    // The first chunk whose last rule is at or after the value, or the end.
    std::vector<Chunk>::iterator ChunkFor(std::uint32_t value);
    std::vector<Chunk>::const_iterator ChunkFor(std::uint32_t value) const;

    std::vector<Chunk> chunks_; // each sorted and never empty, in ascending order
};

} // namespace verilune
