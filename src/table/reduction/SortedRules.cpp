/*
 * Keeps ascending rule numbers in sorted chunks and searches them in two steps: by the chunks'
 * last rules, then inside the chosen chunk. Insert splits a chunk that outgrows its limit and
 * Erase drops one that empties, so every chunk has a last rule to search by.
 */
#include "SortedRules.h"

#include <algorithm>
#include <iterator>

namespace verilune {

namespace {

template <typename Chunks> auto FirstChunkReaching(Chunks& chunks, std::uint32_t value) {
    return std::partition_point(chunks.begin(), chunks.end(),
                                [value](const auto& chunk) { return chunk.back() < value; });
}

} // namespace

std::vector<SortedRules::Chunk>::iterator SortedRules::ChunkFor(std::uint32_t value) {
    return FirstChunkReaching(chunks_, value);
}

std::vector<SortedRules::Chunk>::const_iterator SortedRules::ChunkFor(std::uint32_t value) const {
    return FirstChunkReaching(chunks_, value);
}

void SortedRules::Insert(std::uint32_t rule) {
    if (chunks_.empty()) {
        chunks_.push_back({rule});
        return;
    }
    auto chunk = ChunkFor(rule);
    if (chunk == chunks_.end()) {
        chunk = std::prev(chunks_.end()); // after every rule: the last chunk takes it
    }
    chunk->insert(std::upper_bound(chunk->begin(), chunk->end(), rule), rule);
    // The 257th rule splits the chunk into 128 and 129, the upper part following directly to keep
    // the order. Inserting it may move all chunks, so the iterator is not used afterwards.
    if (chunk->size() > MaxChunk) {
        const auto half = static_cast<std::ptrdiff_t>(MaxChunk / 2);
        Chunk upper(chunk->begin() + half, chunk->end());
        chunk->erase(chunk->begin() + half, chunk->end());
        chunks_.insert(std::next(chunk), std::move(upper));
    }
}

void SortedRules::Erase(std::uint32_t rule) {
    const auto chunk = ChunkFor(rule);
    if (chunk == chunks_.end()) {
        return;
    }
    const auto at = std::lower_bound(chunk->begin(), chunk->end(), rule);
    if (at == chunk->end() || *at != rule) {
        return;
    }
    chunk->erase(at);
    if (chunk->empty()) {
        chunks_.erase(chunk);
    }
}

std::uint32_t SortedRules::FirstAtOrAfter(std::uint32_t cursor) const {
    const auto chunk = ChunkFor(cursor);
    // The chosen chunk's last rule reaches the cursor, so the inner search always finds one. With
    // chunks {2, 5} and {9, 12}, cursor 6 skips the first and gives 9.
    return chunk == chunks_.end() ? None : *std::lower_bound(chunk->begin(), chunk->end(), cursor);
}

} // namespace verilune
