#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "units/HashedIds.h"

namespace verilune {
namespace {

// Keys kept beside the table, as its owners keep theirs, with a hash chosen by the test so that
// collisions are certain.
struct Keys {
    std::vector<std::string> texts;
    HashedIds ids{8};

    std::uint32_t Number(const std::string& text, std::uint32_t hash) {
        const auto id = static_cast<std::uint32_t>(texts.size());
        texts.push_back(text);
        const std::uint32_t found =
            ids.FindOrAdd(hash, id, [&](std::uint32_t other) { return texts[other] == text; });
        if (found != id) {
            texts.pop_back();
        }
        return found;
    }
};

TEST(HashedIds, GivesEachKeyOneIdWhateverItsHashSharesWith) {
    Keys keys;
    // "a" and "b" share a hash, "c" lands in the slot after theirs, "d" wraps around the end.
    EXPECT_EQ(keys.Number("a", 5), 0u);
    EXPECT_EQ(keys.Number("b", 5), 1u);
    EXPECT_EQ(keys.Number("c", 6), 2u);
    EXPECT_EQ(keys.Number("d", 7), 3u);
    EXPECT_EQ(keys.Number("b", 5), 1u);
    EXPECT_EQ(keys.Number("a", 5), 0u);
    EXPECT_EQ(keys.Number("d", 7), 3u);
    EXPECT_EQ(keys.ids.Count(), 4u);

    keys.ids.Resize(64);
    for (const auto& [text, hash, id] : {std::tuple{"a", 5u, 0u}, std::tuple{"b", 5u, 1u},
                                         std::tuple{"c", 6u, 2u}, std::tuple{"d", 7u, 3u}}) {
        EXPECT_EQ(keys.Number(text, hash), id) << text;
    }
    EXPECT_EQ(keys.Number("e", 5), 4u);
}

TEST(HashedIds, AFullTableIsRefusedInsteadOfSearchedForever) {
    Keys keys;
    for (int i = 0; i < 8; ++i) {
        keys.Number(std::to_string(i), 3);
    }
    EXPECT_EQ(keys.ids.Count(), 8u);
    EXPECT_THROW(keys.Number("one more", 3), std::logic_error);
    EXPECT_THROW(keys.Number("0", 3), std::logic_error);
}

} // namespace
} // namespace verilune
