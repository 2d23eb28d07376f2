#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/TextList.h"

namespace verilune {

// Where Find looks: the descriptions, variables and statements of a table, each list a place.
enum class TextPlace {
    ConditionDescription,
    ConditionVariable,
    ActionDescription,
    ActionStatement
};

struct SearchedList {
    TextPlace place;
    const TextList* lines;
};

// A line holding the text: its list, its index, and where in it the text starts.
struct TextHit {
    TextPlace place = TextPlace::ConditionDescription;
    int line = 0;
    std::size_t start = 0;
    bool operator==(const TextHit& other) const {
        return place == other.place && line == other.line && start == other.start;
    }
};

// The first occurrence of needle after the hit `after` (from the start without one), the lists
// read in order and the search wrapping once round to `after` itself. Letters match either
// case, the Windows-1252 ones too; an empty needle is found nowhere.
std::optional<TextHit> FindText(const std::vector<SearchedList>& lists, std::string_view needle,
                                const std::optional<TextHit>& after = std::nullopt);

// "Condition 3", "the variable of condition 3", ... : a hit's place as the status bar names it,
// lines counted from 1 as the user sees them in a text box.
std::string HitCaption(const TextHit& hit);

} // namespace verilune
