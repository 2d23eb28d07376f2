#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ConditionCoder.h"
#include "RuleIndex.h"

namespace verilune {

// Finds, for the rule at the front of a reduction pass, the first rule at or after a cursor that
// it merges with: the same action column and a condition code that differs in one row's bits at
// most. Partners close by are read off the keys in order; the others are asked of the index, one
// probe per candidate key (the rule's own key for duplicates, and its key with one row's symbol
// replaced by each other symbol in use there).
//
// Probes land all over memory, so they are staged over the next rules: the pass always asks for
// rule + 1 next, and while it asks for one rule, the candidates of the next two are computed and
// their memory fetched. A staged rule whose key or symbols changed meanwhile is computed afresh;
// the bit table is read one rule ahead (FetchSlots tells why that is exact), the slots at the
// time of the question itself.
class PartnerFinder {
public:
    // Whether two rules take the same actions, for a pass whose action columns do not follow the
    // rules: there every rule has the same action number, and this has the last word.
    class ActionCheck {
    public:
        virtual bool SameActions(std::uint32_t front, std::uint32_t rule) const = 0;

    protected:
        ~ActionCheck() = default;
    };

    struct Partner {
        std::uint32_t rule = RuleIndex::None;
        int row = -1; // the one differing condition row; -1 for a duplicate
    };

    // Without an action check, equal action numbers are equal actions.
    PartnerFinder(const ConditionCoder& coder, const LargeVector<std::uint64_t>& codes,
                  const LargeVector<std::uint32_t>& actions, const RuleIndex& index,
                  const ActionCheck* actionCheck);

    // The symbols the condition rows hold in the columns from .. rules - 1 (column bytes given by
    // columnOf), replacing what was noted before.
    template <typename ColumnOf> void NoteSymbolsInUse(int from, int rules, ColumnOf columnOf);
    // A row that now holds the text too (a merge wrote it).
    void NoteSymbol(int row, char byte);

    Partner Find(std::uint32_t rule, std::uint32_t cursor);

private:
    struct Candidate {
        RuleKey key;
        std::uint64_t hash = 0;
        int row = -1;
        std::uint32_t found = RuleIndex::None;
    };
    struct Stage {
        std::uint32_t rule = RuleIndex::None;
        RuleKey own;
        std::uint64_t symbolsVersion = 0;
        std::vector<Candidate> candidates;
        std::size_t count = 0;
        bool fetched = false;
        // The candidates the bit table let through when the slots were fetched.
        std::vector<Candidate*> likely;
        std::size_t likelyCount = 0;

        struct Span {
            Candidate* const* first;
            Candidate* const* last;
            Candidate* const* begin() const { return first; }
            Candidate* const* end() const { return last; }
        };
        Span Likely() const { return {likely.data(), likely.data() + likelyCount}; }
    };

    void SymbolsChanged();
    Stage& Prepare(std::uint32_t rule);
    void FetchSlots(Stage& stage) const;
    Partner Nearby(std::uint32_t front, const RuleKey& own, std::uint32_t& cursor) const;
    bool SameActions(std::uint32_t front, std::uint32_t rule) const {
        return actionCheck_ == nullptr || actionCheck_->SameActions(front, rule);
    }
    Partner Probe(Stage& stage, std::uint32_t cursor) const;

    const ConditionCoder& coder_;
    const LargeVector<std::uint64_t>& codes_;
    const LargeVector<std::uint32_t>& actions_;
    const RuleIndex& index_;
    const ActionCheck* const actionCheck_;
    // The symbols (in place) that the rules in the index hold, row by row.
    struct SymbolInUse {
        int row = 0;
        std::uint64_t symbol = 0;
        std::uint64_t mask = 0; // the row's bits
    };
    std::vector<SymbolInUse> symbolsInUse_;
    std::vector<std::array<bool, 256>> bytesInUse_; // the same, by row and byte
    std::uint64_t symbolsVersion_ = 0;
    std::array<Stage, 3> stages_;
};

template <typename ColumnOf>
void PartnerFinder::NoteSymbolsInUse(int from, int rules, ColumnOf columnOf) {
    const auto rows = static_cast<std::size_t>(coder_.Rows());
    std::vector<std::array<bool, 256>>& seen = bytesInUse_;
    seen.assign(rows, std::array<bool, 256>{});
    for (int rule = from; rule < rules; ++rule) {
        const char* column = columnOf(rule);
        for (std::size_t row = 0; row < rows; ++row) {
            seen[row][static_cast<unsigned char>(column[row])] = true;
        }
    }
    symbolsInUse_.clear();
    for (std::size_t row = 0; row < rows; ++row) {
        for (int byte = 0; byte < 256; ++byte) {
            if (seen[row][static_cast<std::size_t>(byte)]) {
                const int rowNumber = static_cast<int>(row);
                symbolsInUse_.push_back({rowNumber,
                                         coder_.Symbol(rowNumber, static_cast<char>(byte)),
                                         coder_.RowMask(rowNumber)});
            }
        }
    }
    SymbolsChanged();
}

} // namespace verilune
