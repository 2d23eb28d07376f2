#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Hashing.h"
#include "SortedRules.h"
#include "units/HugePageAllocator.h"

namespace verilune {

// A rule's key for the reduction: the code of its condition column and the number of its action
// column. Two rules with equal keys are equal in both matrices.
struct RuleKey {
    std::uint64_t code = 0;
    std::uint32_t actions = 0;

    bool operator==(const RuleKey& other) const {
        return code == other.code && actions == other.actions;
    }
};

// The rules a reduction pass may still compare, found by key and position: for a key, the first
// of its rules at or after a given position. The keys are read from the pass's arrays, so a rule
// is erased before its key changes there and inserted again after.
//
// Open addressing with linear probing; a slot holds a hash tag and either the key's only rule or
// a group of its rules in ascending order. Duplicate rules are what make groups, so they are few.
// A bit table in front of the slots (two bits of one word per key ever inserted, about 16 bits
// per rule) stays small enough for the processor's caches.
class RuleIndex {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    RuleIndex(const LargeVector<std::uint64_t>& codes, const LargeVector<std::uint32_t>& actions)
        : codes_(codes), actions_(actions) {}

    // Empties the index, with room for the given number of rules.
    void Reset(std::size_t rules);
    // Empties the index and gives its memory back.
    void Release();

    void Insert(std::uint32_t rule);
    void Erase(std::uint32_t rule);

    // A key's hash is its code mixed with a salt drawn from its action number, so the keys that
    // share an action column share the salt's work.
    static std::uint64_t SaltOf(std::uint32_t actions) {
        return MixBits(actions + 0x9e3779b97f4a7c15ULL);
    }
    static std::uint64_t HashOf(std::uint64_t code, std::uint64_t salt) {
        return MixBits(code ^ salt);
    }
    static std::uint64_t HashOf(const RuleKey& key) {
        return HashOf(key.code, SaltOf(key.actions));
    }
    // False when no rule inserted since the last Reset had the hash's key; most keys a pass
    // asks for are absent, and this answers from a small bit table instead of the slots. A key
    // sets two bits of one word, which lets about one absent key in thirty through.
    bool MayHold(std::uint64_t hash) const {
        const std::uint64_t bits = FilterBits(hash);
        return (filter_[FilterWord(hash)] & bits) == bits;
    }
    void PrefetchFilter(std::uint64_t hash) const {
        __builtin_prefetch(&filter_[FilterWord(hash)]);
    }
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&slots_[static_cast<std::size_t>(hash >> shift_)]);
    }
    // The first rule with the key at or after the position cursor, or None.
    std::uint32_t FirstAtOrAfter(const RuleKey& key, std::uint64_t hash,
                                 std::uint32_t cursor) const;
    // A guess at the same, with the key's check left to the caller for the one result it keeps
    // (a key's check reads a rule's code, far away in memory): the first rule at or after the
    // cursor under the first slot with the hash's tag, or under every such slot when that one's
    // tag is shared with another key; None when there is none. Never later than the key's own
    // first rule there, so the earliest of several guesses, once its key is checked, is the
    // earliest of their keys' rules. A key sharing the tag (among a million keys, a few look-ups
    // in a pass meet one) may make the guess earlier; its check then calls for FirstAtOrAfter.
    std::uint32_t CandidateAtOrAfter(std::uint64_t hash, std::uint32_t cursor) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = TagOf(hash);
        std::uint32_t earliest = None;
        for (auto at = static_cast<std::size_t>(hash >> shift_); slots_[at].value != None;
             at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.HasTag(tag)) {
                const std::uint32_t value = slot.value;
                const std::uint32_t first = (value & GroupBit) != 0 ? AtOrAfter(value, cursor)
                                            : value >= cursor       ? value
                                                                    : None;
                earliest = std::min(earliest, first);
                if ((slot.tag & SharedTag) == 0) {
                    break;
                }
            }
        }
        return earliest;
    }
    bool HasKey(std::uint32_t rule, const RuleKey& key) const { return KeyOfRule(rule) == key; }

private:
    static constexpr std::uint32_t GroupBit = 0x80000000U;
    // The tag's lowest bit marks a slot whose tag another key's slot in the same run has too.
    // It stays set when the other key leaves: a look-up then only reads on further.
    static constexpr std::uint32_t SharedTag = 1U;
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t value = None; // a rule, a group number with GroupBit, or None when free
        bool HasTag(std::uint32_t wanted) const { return (tag & ~SharedTag) == wanted; }
    };
    struct Group {
        RuleKey key;
        SortedRules members;
    };

    std::size_t FilterWord(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> 20) & filterMask_;
    }
    static std::uint64_t FilterBits(std::uint64_t hash) {
        return (std::uint64_t{1} << (hash >> 8 & 63)) | (std::uint64_t{1} << (hash >> 14 & 63));
    }
    // The tag is the hash's high half, which begins with the slot's home: a slot that moves
    // finds its home again without its key.
    static std::uint32_t TagOf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> 32) & ~SharedTag;
    }
    std::size_t HomeOf(std::uint32_t tag) const { return tag >> (shift_ - 32); }
    RuleKey KeyOf(std::uint32_t value) const;
    RuleKey KeyOfRule(std::uint32_t rule) const { return {codes_[rule], actions_[rule]}; }
    std::size_t Find(const RuleKey& key, std::uint64_t hash) const;
    std::uint32_t AtOrAfter(std::uint32_t value, std::uint32_t cursor) const;
    void FreeSlot(std::size_t at);
    std::uint32_t NewGroup(const RuleKey& key, std::uint32_t first, std::uint32_t second);

    const LargeVector<std::uint64_t>& codes_;
    const LargeVector<std::uint32_t>& actions_;
    LargeVector<Slot> slots_;
    unsigned shift_ = 63;
    LargeVector<std::uint64_t> filter_;
    std::size_t filterMask_ = 0;
    std::vector<Group> groups_;
    std::vector<std::uint32_t> freeGroups_;
};

} // namespace verilune
