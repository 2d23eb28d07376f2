#include "PartnerFinder.h"

#include <algorithm>

namespace verilune {

PartnerFinder::PartnerFinder(const ConditionCoder& coder, const LargeVector<std::uint64_t>& codes,
                             const LargeVector<std::uint32_t>& actions, const RuleIndex& index,
                             const ActionCheck* actionCheck)
    : coder_(coder), codes_(codes), actions_(actions), index_(index), actionCheck_(actionCheck) {
    std::size_t candidates = 1;
    for (int row = 0; row < coder.Rows(); ++row) {
        candidates += coder.RowSymbols(row);
    }
    for (Stage& stage : stages_) {
        stage.candidates.resize(candidates);
        stage.likely.resize(candidates);
    }
}

void PartnerFinder::NoteSymbol(int row, char byte) {
    bool& inUse = bytesInUse_[static_cast<std::size_t>(row)][static_cast<unsigned char>(byte)];
    if (!inUse) {
        inUse = true;
        symbolsInUse_.push_back({row, coder_.Symbol(row, byte), coder_.RowMask(row)});
        SymbolsChanged();
    }
}

void PartnerFinder::SymbolsChanged() {
    ++symbolsVersion_;
}

PartnerFinder::Partner PartnerFinder::Find(std::uint32_t rule, std::uint32_t cursor) {
    const auto rules = static_cast<std::uint32_t>(codes_.size());
    if (rule + 2 < rules) {
        Prepare(rule + 2);
    }
    if (rule + 1 < rules) {
        FetchSlots(Prepare(rule + 1));
    }
    if (cursor >= rules) {
        return {};
    }
    Stage& stage = Prepare(rule);
    const Partner near = Nearby(rule, stage.own, cursor);
    if (near.rule != RuleIndex::None || cursor >= rules) {
        return near;
    }
    return Probe(stage, cursor);
}

PartnerFinder::Stage& PartnerFinder::Prepare(std::uint32_t rule) {
    Stage& stage = stages_[rule % stages_.size()];
    const RuleKey own{codes_[rule], actions_[rule]};
    if (stage.rule == rule && stage.own == own && stage.symbolsVersion == symbolsVersion_) {
        return stage;
    }
    stage.rule = rule;
    stage.own = own;
    stage.symbolsVersion = symbolsVersion_;
    stage.count = 0;
    stage.fetched = false;
    const std::uint64_t salt = RuleIndex::SaltOf(own.actions);
    // Every symbol in use makes a candidate, the rule's own ones included, and these are then
    // written over: which symbol a rule holds in a row is anybody's guess, so a branch on it would
    // be mispredicted about once a row. The hashes follow for the candidates kept.
    Candidate* const candidates = stage.candidates.data();
    candidates[0].key.code = own.code;
    candidates[0].row = -1;
    std::size_t count = 1;
    for (const SymbolInUse& inUse : symbolsInUse_) {
        const std::uint64_t code = (own.code & ~inUse.mask) | inUse.symbol;
        candidates[count].key.code = code;
        candidates[count].row = inUse.row;
        count += code != own.code ? 1 : 0;
    }
    for (std::size_t k = 0; k < count; ++k) {
        Candidate& candidate = candidates[k];
        candidate.key.actions = own.actions;
        candidate.hash = RuleIndex::HashOf(candidate.key.code, salt);
        index_.PrefetchFilter(candidate.hash);
    }
    stage.count = count;
    return stage;
}

void PartnerFinder::FetchSlots(Stage& stage) const {
    // Once per stage. The bit table's answers stay good until the stage is probed: the only key
    // inserted meanwhile is that of the partner the rule before it merged with, a rule before the
    // cursor its probe starts at; a rule at or after that cursor whose key is among the candidates
    // had that key at the fetch already. A rebuilt index or a new symbol renews every stage.
    if (stage.fetched) {
        return;
    }
    // Without a branch on the bit table's answers, which are much like coin tosses.
    std::size_t likely = 0;
    for (std::size_t k = 0; k < stage.count; ++k) {
        Candidate& candidate = stage.candidates[k];
        stage.likely[likely] = &candidate;
        likely += index_.MayHold(candidate.hash) ? 1 : 0;
    }
    stage.likelyCount = likely;
    for (std::size_t k = 0; k < likely; ++k) {
        index_.Prefetch(stage.likely[k]->hash);
    }
    stage.fetched = true;
}

PartnerFinder::Partner PartnerFinder::Nearby(std::uint32_t front, const RuleKey& own,
                                             std::uint32_t& cursor) const {
    constexpr std::uint32_t Reach = 32;
    constexpr std::uint32_t Chunk = 8;
    const std::uint32_t end = std::min(cursor + Reach, static_cast<std::uint32_t>(codes_.size()));
    const std::uint32_t* const actions = actions_.data();
    while (cursor < end) {
        // Few rules share the action column; a chunk's comparisons are made side by side, and
        // only its rules that share it are looked at one by one.
        const std::uint32_t count = std::min(Chunk, end - cursor);
        unsigned same = 0;
        if (count == Chunk) {
            for (std::uint32_t k = 0; k < Chunk; ++k) {
                same |= static_cast<unsigned>(actions[cursor + k] == own.actions) << k;
            }
        } else {
            for (std::uint32_t k = 0; k < count; ++k) {
                same |= static_cast<unsigned>(actions[cursor + k] == own.actions) << k;
            }
        }
        for (; same != 0; same &= same - 1) {
            const std::uint32_t rule = cursor + static_cast<std::uint32_t>(__builtin_ctz(same));
            const int row = coder_.DifferingRow(own.code, codes_[rule]);
            if (row < coder_.Rows() && SameActions(front, rule)) {
                cursor = rule;
                return {rule, row};
            }
        }
        cursor += count;
    }
    return {};
}

PartnerFinder::Partner PartnerFinder::Probe(Stage& stage, std::uint32_t cursor) const {
    FetchSlots(stage);
    const auto likely = stage.Likely();
    for (Candidate* candidate : likely) {
        candidate->found = index_.CandidateAtOrAfter(candidate->hash, cursor);
    }
    // Only the earliest candidate needs its key checked. Should the check fail (its slot's tag
    // belonged to another key), an exact look-up replaces that candidate's guess, and the
    // earliest is sought again; so too when its actions turn out to differ, from the rule after.
    if (likely.begin() == likely.end()) {
        return {};
    }
    for (;;) {
        Candidate* first = *likely.begin();
        for (Candidate* candidate : likely) {
            first = candidate->found < first->found ? candidate : first;
        }
        if (first->found == RuleIndex::None) {
            return {};
        }
        if (!index_.HasKey(first->found, first->key)) {
            first->found = index_.FirstAtOrAfter(first->key, first->hash, cursor);
        } else if (SameActions(stage.rule, first->found)) {
            return {first->found, first->row};
        } else {
            first->found = index_.FirstAtOrAfter(first->key, first->hash, first->found + 1);
        }
    }
}

} // namespace verilune
