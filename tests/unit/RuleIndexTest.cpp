// The reduction index: the rules of one key kept in order however many there are, and two keys
// that share a slot tag, where the quick look-up may answer with the other key's rule and the
// exact one must not.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <unordered_map>
#include <utility>

#include "table/reduction/RuleIndex.h"
#include "table/reduction/SortedRules.h"

namespace verilune {
namespace {

std::uint32_t FirstAtOrAfter(const std::set<std::uint32_t>& rules, std::uint32_t cursor) {
    const auto found = rules.lower_bound(cursor);
    return found == rules.end() ? SortedRules::None : *found;
}

// Joins and departures anywhere in the order, as a pass makes them, against a plain ordered set;
// enough rules that the chunks split and empty many times over.
TEST(SortedRules, AgreesWithAnOrderedSetUnderRandomChanges) {
    std::mt19937 random(20261215);
    SortedRules rules;
    std::set<std::uint32_t> expected;
    for (int step = 0; step < 200000; ++step) {
        const auto rule = static_cast<std::uint32_t>(random() % 5000);
        const int what = static_cast<int>(random() % 8);
        if (what < 4) {
            if (expected.insert(rule).second) {
                rules.Insert(rule);
            }
        } else if (what < 7) {
            // Mostly the front, as the pass moves past it; else any rule, present or not.
            const std::uint32_t leaving = what == 4 && !expected.empty() ? *expected.begin() : rule;
            expected.erase(leaving);
            rules.Erase(leaving);
        } else {
            ASSERT_EQ(rules.FirstAtOrAfter(rule), FirstAtOrAfter(expected, rule)) << step;
        }
        ASSERT_EQ(rules.Empty(), expected.empty()) << step;
    }
    for (const std::uint32_t cursor : {0U, 1U, 2500U, 4999U, 5000U, SortedRules::None}) {
        EXPECT_EQ(rules.FirstAtOrAfter(cursor), FirstAtOrAfter(expected, cursor));
    }
}

// Two condition codes whose hashes share the slot tag (the high half) under one action number,
// found by trying codes until two collide; about 2^16 tries are expected.
std::pair<std::uint64_t, std::uint64_t> CodesSharingATag(std::uint32_t actions) {
    const std::uint64_t salt = RuleIndex::SaltOf(actions);
    std::unordered_map<std::uint32_t, std::uint64_t> seen;
    for (std::uint64_t code = 0;; ++code) {
        const auto tag = static_cast<std::uint32_t>(RuleIndex::HashOf(code, salt) >> 32);
        const auto found = seen.emplace(tag, code);
        if (!found.second) {
            return {found.first->second, code};
        }
    }
}

TEST(RuleIndex, AKeySharingAnotherKeysTagIsOnlyFoundByTheExactLookUp) {
    const auto [taken, absent] = CodesSharingATag(7);
    LargeVector<std::uint64_t> codes{taken, taken, 0};
    LargeVector<std::uint32_t> actions{7, 7, 3};
    RuleIndex index(codes, actions);
    index.Reset(codes.size());
    for (std::uint32_t rule = 0; rule < codes.size(); ++rule) {
        index.Insert(rule);
    }
    index.Erase(2); // its key changes below

    const RuleKey absentKey{absent, 7};
    const std::uint64_t hash = RuleIndex::HashOf(absentKey);
    // The guess lands on the rules of the key with the same tag, and their key tells it apart.
    const std::uint32_t guess = index.CandidateAtOrAfter(hash, 1);
    ASSERT_EQ(guess, 1U);
    EXPECT_FALSE(index.HasKey(guess, absentKey));
    EXPECT_EQ(index.FirstAtOrAfter(absentKey, hash, 0), RuleIndex::None);

    // Once a rule has the key, the exact look-up finds it behind the other key's slot.
    codes[2] = absent;
    actions[2] = 7;
    index.Insert(2);
    EXPECT_EQ(index.FirstAtOrAfter(absentKey, hash, 0), 2U);
    EXPECT_EQ(index.FirstAtOrAfter({taken, 7}, RuleIndex::HashOf({taken, 7}), 1), 1U);
    index.Erase(0);
    index.Erase(1);
    EXPECT_EQ(index.CandidateAtOrAfter(hash, 0), 2U);
}

// The other way round: the key with the shared tag was inserted first and holds a later rule.
// A guess that stopped at the first slot with the tag would name that later rule and hide the
// key's own earlier one behind it, and a pass taking the earliest of its guesses would then merge
// with a later partner than the pass over pairs does.
TEST(RuleIndex, AGuessIsNeverLaterThanTheKeysOwnFirstRule) {
    const auto [early, late] = CodesSharingATag(7);
    LargeVector<std::uint64_t> codes{0, early, late};
    LargeVector<std::uint32_t> actions{3, 7, 7};
    RuleIndex index(codes, actions);
    index.Reset(codes.size());
    index.Insert(2);
    index.Insert(1);
    index.Insert(0);

    const RuleKey earlyKey{early, 7};
    const std::uint64_t hash = RuleIndex::HashOf(earlyKey);
    const std::uint32_t guess = index.CandidateAtOrAfter(hash, 0);
    EXPECT_EQ(guess, 1U);
    EXPECT_TRUE(index.HasKey(guess, earlyKey));
    // Past the key's rule only the other key's remains, and its key tells it apart.
    EXPECT_EQ(index.CandidateAtOrAfter(hash, 2), 2U);
    EXPECT_FALSE(index.HasKey(2, earlyKey));
    EXPECT_EQ(index.FirstAtOrAfter(earlyKey, hash, 2), RuleIndex::None);
}

} // namespace
} // namespace verilune
