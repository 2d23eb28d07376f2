#include "RuleIndex.h"

#include <algorithm>

namespace verilune {

void RuleIndex::Reset(std::size_t rules) {
    // At most half full: every rule may have a key of its own.
    unsigned bits = 4;
    // For 1000 rules this stops at 11 bits: 2048 slots, a shift of 53 and 256 filter words. Powers
    // of two let masks replace division.
    while ((std::size_t{1} << bits) < rules * 2) {
        ++bits;
    }
    slots_.assign(std::size_t{1} << bits, Slot{});
    shift_ = 64 - bits;
    // Up to one and a half keys per rule are inserted in a pass, at 16 bits per rule.
    filter_.assign(slots_.size() * 8 / 64, 0);
    filterMask_ = filter_.size() - 1;
    groups_.clear();
    freeGroups_.clear();
}

void RuleIndex::Release() {
    LargeVector<Slot>().swap(slots_);
    LargeVector<std::uint64_t>().swap(filter_);
    std::vector<Group>().swap(groups_);
    std::vector<std::uint32_t>().swap(freeGroups_);
}

RuleKey RuleIndex::KeyOf(std::uint32_t value) const {
    return (value & GroupBit) != 0 ? groups_[value & ~GroupBit].key : KeyOfRule(value);
}

std::size_t RuleIndex::Find(const RuleKey& key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    std::size_t at = static_cast<std::size_t>(hash >> shift_);
    while (slots_[at].value != None &&
           (!slots_[at].HasTag(tag) || !(KeyOf(slots_[at].value) == key))) {
        at = (at + 1) & mask;
    }
    return at;
}

std::uint32_t RuleIndex::FirstAtOrAfter(const RuleKey& key, std::uint64_t hash,
                                        std::uint32_t cursor) const {
    return AtOrAfter(slots_[Find(key, hash)].value, cursor);
}

std::uint32_t RuleIndex::AtOrAfter(std::uint32_t value, std::uint32_t cursor) const {
    // Tested before GroupBit, because None has that bit set too.
    if (value == None) {
        return None;
    }
    if ((value & GroupBit) == 0) {
        return value >= cursor ? value : None;
    }
    return groups_[value & ~GroupBit].members.FirstAtOrAfter(cursor);
}

std::uint32_t RuleIndex::NewGroup(const RuleKey& key, std::uint32_t first, std::uint32_t second) {
    std::uint32_t number;
    if (freeGroups_.empty()) {
        number = static_cast<std::uint32_t>(groups_.size());
        groups_.emplace_back();
    } else {
        number = freeGroups_.back();
        freeGroups_.pop_back();
    }
    Group& group = groups_[number];
    group.key = key;
    group.members.Insert(first);
    group.members.Insert(second);
    return number | GroupBit;
}

void RuleIndex::Insert(std::uint32_t rule) {
    const RuleKey key = KeyOfRule(rule);
    const std::uint64_t hash = HashOf(key);
    filter_[FilterWord(hash)] |= FilterBits(hash);
    // As Find, noting on the way the other keys' slots with the same tag: a new key's slot goes
    // at the end of its run, after all of them.
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    std::uint32_t shared = 0;
    std::size_t at = static_cast<std::size_t>(hash >> shift_);
    for (; slots_[at].value != None; at = (at + 1) & mask) {
        if (slots_[at].HasTag(tag)) {
            if (KeyOf(slots_[at].value) == key) {
                break;
            }
            slots_[at].tag |= SharedTag;
            shared = SharedTag;
        }
    }
    Slot& slot = slots_[at];
    if (slot.value == None) {
        slot = {tag | shared, rule};
    } else if ((slot.value & GroupBit) == 0) {
        slot.value = NewGroup(key, slot.value, rule);
    } else {
        groups_[slot.value & ~GroupBit].members.Insert(rule);
    }
}

// The rule must be indexed under its present key: a free slot's None would pass for a group
// number.
void RuleIndex::Erase(std::uint32_t rule) {
    const RuleKey key = KeyOfRule(rule);
    const std::size_t at = Find(key, HashOf(key));
    const std::uint32_t value = slots_[at].value;
    if ((value & GroupBit) == 0) {
        FreeSlot(at);
        return;
    }
    SortedRules& members = groups_[value & ~GroupBit].members;
    members.Erase(rule);
    if (members.Empty()) {
        // The emptied group is reused by NewGroup, which overwrites its key and relies on its
        // members being empty.
        freeGroups_.push_back(value & ~GroupBit);
        FreeSlot(at);
    }
}

void RuleIndex::FreeSlot(std::size_t at) {
    // Later slots of the same probe run move back into the gap, so no search stops early.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (at + 1) & mask; slots_[next].value != None; next = (next + 1) & mask) {
        const std::size_t home = HomeOf(slots_[next].tag);
        // Moves a slot only if its home is not past the gap, counting around the table's end. With
        // 16 slots, a gap at 15 and next at 0, home 14 gives 2 >= 1 and moves; home 0 gives 0 >= 1
        // and stays.
        if (((next - home) & mask) >= ((next - at) & mask)) {
            slots_[at] = slots_[next];
            at = next;
        }
    }
    slots_[at] = Slot{};
}

} // namespace verilune
