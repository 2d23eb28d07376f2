#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "HugePageAllocator.h"

namespace verilune {

// An open-addressed table of ids whose keys are kept elsewhere (a list of nodes, a grid's
// columns). Each slot holds an id and its key's 32-bit hash, so that a probe reads a key only
// where the hashes agree. Its owner keeps it at most half full, resizing it as its use calls for.
class HashedIds {
public:
    // slotCount: a power of two. (Not "slots", which Qt's headers take for a keyword.)
    explicit HashedIds(std::size_t slotCount = 16) : slots_(slotCount), mask_(slotCount - 1) {}

    std::size_t Slots() const { return slots_.size(); }
    std::size_t Count() const { return count_; }

    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

    // The id of the key that sameKey recognizes by its id, or, when none is there, id itself,
    // added under the hash. A table its owner let fill up is a std::logic_error: the search for
    // a free slot would never end.
    template <typename SameKey>
    std::uint32_t FindOrAdd(std::uint32_t hash, std::uint32_t id, SameKey&& sameKey) {
        if (count_ >= slots_.size()) {
            throw std::logic_error("HashedIds: no free slot left; the owner must resize first");
        }
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.idPlusOne == 0) {
                slot = {hash, id + 1};
                ++count_;
                return id;
            }
            if (slot.hash == hash && sameKey(slot.idPlusOne - 1)) {
                return slot.idPlusOne - 1;
            }
        }
    }

    // Lays the ids out again in a table of this many slots: a power of two, more than Count().
    void Resize(std::size_t slotCount) {
        LargeVector<Slot> resized(slotCount);
        const std::size_t mask = slotCount - 1;
        for (const Slot& slot : slots_) {
            if (slot.idPlusOne != 0) {
                std::size_t at = slot.hash & mask;
                while (resized[at].idPlusOne != 0) {
                    at = (at + 1) & mask;
                }
                resized[at] = slot;
            }
        }
        slots_ = std::move(resized);
        mask_ = mask;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t idPlusOne = 0; // 0: the slot is free
    };

    LargeVector<Slot> slots_;
    std::size_t mask_;
    std::size_t count_ = 0;
};

} // namespace verilune
