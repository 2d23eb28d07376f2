/*
 * Merges rules that share their actions and differ in at most one condition cell, looking partners
 * up by key instead of comparing pairs. Run first turns away tables unfit for byte-wise work;
 * Execute then moves a front rule through the table, FindPartner naming its next partner and Merge
 * dropping the front rule in the partner's favour. Rules keep their original column numbers until
 * Compact closes the gaps in both matrices. The codes, action numbers and index must stay in step
 * with the cells throughout.
 */
#include "ReductionPass.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ColumnNumbering.h"

namespace verilune {

namespace {

constexpr char Blank = ' ';

std::size_t At(std::uint32_t rule) { return static_cast<std::size_t>(rule); }

} // namespace

std::optional<bool> ReductionPass::Run(StringGrid& conditions, StringGrid& actions) {
    const int rules = conditions.ColCount();
    // A longer text lies behind a 0 byte, which the byte-wise work below would take for an empty
    // cell.
    if (actions.ColCount() != rules || conditions.HasLongTexts() || actions.HasLongTexts()) {
        return std::nullopt;
    }
    if (rules < 2) {
        return false;
    }
    // Raw access needs every cell the pass reads or writes to be stored.
    conditions.StoreArea(rules, conditions.RowCount());
    actions.StoreArea(rules, actions.RowCount());
    std::optional<ConditionCoder> coder = ConditionCoder::For(conditions, rules);
    if (!coder) {
        return std::nullopt;
    }
    return ReductionPass(conditions, actions, std::move(*coder)).Execute();
}

// Sizes come from the members coder_ and rules_, declared ahead of the arrays; the parameter coder
// has been moved from by then.
ReductionPass::ReductionPass(StringGrid& conditions, StringGrid& actions, ConditionCoder coder)
    : conditions_(conditions), actions_(actions), coder_(std::move(coder)),
      rules_(conditions.ColCount()), codes_(At(static_cast<std::uint32_t>(rules_))),
      actionNumbers_(codes_.size()), symbolsInUse_(static_cast<std::size_t>(coder_.Rows())),
      removed_(codes_.size()) {}

bool ReductionPass::Execute() {
    IndexRules(0);
    const auto rules = static_cast<std::uint32_t>(rules_);
    std::uint32_t rule = 0;
    while (rule + 1 < rules) {
        std::uint32_t cursor = rule + 1;
        for (Partner partner = FindPartner(rule, cursor); partner.rule != RuleIndex::None;
             partner = FindPartner(rule, cursor)) {
            Merge(rule, partner);
            ++rule;
            // In the pass over pairs the next rule slides into position i while j still advances.
            // If rule 0 merges into rule 3, position 0 then holds rule 1 and position 4 holds rule
            // 5, so the search resumes at 3 + 2 and rule 4 is skipped.
            cursor = partner.rule + 2;
        }
        // The front rule found no further partner and stays in the table; later searches start
        // beyond it.
        index_.Erase(rule);
        ++rule;
    }
    index_.Release();
    // Without a merge firstRemoved_ is still -1, which Compact could not use as a column.
    if (merges_ == 0) {
        return false;
    }
    Compact(conditions_);
    Compact(actions_);
    return true;
}

void ReductionPass::IndexRules(int from) {
    index_.Release();
    const std::vector<std::uint32_t> numbers = NumberColumns(actions_, from, rules_);
    std::copy(numbers.begin(), numbers.end(), actionNumbers_.begin() + from);
    for (int rule = from; rule < rules_; ++rule) {
        codes_[At(static_cast<std::uint32_t>(rule))] = coder_.Code(conditions_.ColumnBytes(rule));
    }
    NoteSymbolsInUse(from);

    // The index works on codes_ and actionNumbers_, so both are filled before the first insertion.
    index_.Reset(static_cast<std::size_t>(rules_ - from));
    constexpr int Ahead = 8; // slots fetched ahead of their insertion
    for (int rule = from; rule < rules_; ++rule) {
        if (rule + Ahead < rules_) {
            const auto ahead = At(static_cast<std::uint32_t>(rule + Ahead));
            index_.Prefetch(RuleIndex::HashOf({codes_[ahead], actionNumbers_[ahead]}));
        }
        index_.Insert(static_cast<std::uint32_t>(rule));
    }
}

void ReductionPass::NoteSymbolsInUse(int from) {
    const int rows = coder_.Rows();
    std::vector<std::array<bool, 256>> seen(static_cast<std::size_t>(rows),
                                            std::array<bool, 256>{});
    for (int rule = from; rule < rules_; ++rule) {
        const char* column = conditions_.ColumnBytes(rule);
        for (int row = 0; row < rows; ++row) {
            // A plain char may be negative, hence the cast before it serves as an index.
            seen[static_cast<std::size_t>(row)][static_cast<unsigned char>(column[row])] = true;
        }
    }
    for (int row = 0; row < rows; ++row) {
        std::vector<std::uint64_t>& symbols = symbolsInUse_[static_cast<std::size_t>(row)];
        symbols.clear();
        for (int byte = 0; byte < 256; ++byte) {
            if (seen[static_cast<std::size_t>(row)][static_cast<std::size_t>(byte)]) {
                symbols.push_back(coder_.Symbol(row, static_cast<char>(byte)));
            }
        }
    }
}

ReductionPass::Partner ReductionPass::FindPartner(std::uint32_t rule, std::uint32_t cursor) {
    // After a merge into the last rule the cursor stands one past the column count.
    if (cursor >= static_cast<std::uint32_t>(rules_)) {
        return {};
    }
    // The rule's own key finds its duplicates; its key with one row's symbol replaced finds the
    // rules that differ from it in that row alone. All probes are fetched before any is read.
    const RuleKey own{codes_[At(rule)], actionNumbers_[At(rule)]};
    candidates_.clear();
    candidates_.push_back({own, 0, -1});
    for (int row = 0; row < coder_.Rows(); ++row) {
        const std::uint64_t mask = coder_.RowMask(row);
        for (const std::uint64_t symbol : symbolsInUse_[static_cast<std::size_t>(row)]) {
            // The rule's own symbol would only repeat the first candidate. With mask 0x0C, code
            // 0x06 and symbol 0x08, the probe is (0x06 & ~0x0C) | 0x08 = 0x0A: the other rows'
            // bits stay.
            if (symbol != (own.code & mask)) {
                candidates_.push_back({{(own.code & ~mask) | symbol, own.actions}, 0, row});
            }
        }
    }
    for (Candidate& candidate : candidates_) {
        candidate.hash = RuleIndex::HashOf(candidate.key);
        index_.Prefetch(candidate.hash);
    }
    Partner first;
    // The earliest partner over all candidates wins, as in the pass over pairs. Nothing can come
    // before the cursor itself, so a hit there ends the search.
    for (const Candidate& candidate : candidates_) {
        const std::uint32_t found = index_.FirstAtOrAfter(candidate.key, candidate.hash, cursor);
        if (found < first.rule) {
            first = {found, candidate.row};
            if (found == cursor) {
                break;
            }
        }
    }
    return first;
}

void ReductionPass::Merge(std::uint32_t rule, const Partner& partner) {
    if (partner.row >= 0) {
        conditions_.ColumnBytes(static_cast<int>(partner.rule))[partner.row] = '-';
        const std::uint64_t mask = coder_.RowMask(partner.row);
        const std::uint64_t dash = coder_.Symbol(partner.row, '-');
        const std::uint64_t code = (codes_[At(partner.rule)] & ~mask) | dash;
        if (code != codes_[At(partner.rule)]) {
            // The entry is taken out under its old code before that changes, then put back under
            // the new one.
            index_.Erase(partner.rule);
            codes_[At(partner.rule)] = code;
            index_.Insert(partner.rule);
            std::vector<std::uint64_t>& symbols =
                symbolsInUse_[static_cast<std::size_t>(partner.row)];
            // The dash may be new to this row; unless it is listed, FindPartner would never probe
            // for it.
            if (std::find(symbols.begin(), symbols.end(), dash) == symbols.end()) {
                symbols.push_back(dash);
            }
        }
    }
    index_.Erase(rule);
    removed_[At(rule)] = true;
    if (++merges_ == 1) {
        firstRemoved_ = static_cast<int>(rule);
        // Every later rule has now moved, and empty cells arrive as blanks.
        if (MoveEmptyCells(firstRemoved_ + 1)) {
            IndexRules(firstRemoved_ + 1);
        }
    }
}

// Tells whether a cell changed, because codes and action numbers taken from the 0 bytes are then
// out of date and Merge must index the remaining rules again.
bool ReductionPass::MoveEmptyCells(int from) {
    bool changed = false;
    for (StringGrid* grid : {&conditions_, &actions_}) {
        const auto rows = static_cast<std::size_t>(grid->RowCount());
        for (int col = from; col < rules_; ++col) {
            char* column = grid->ColumnBytes(col);
            for (std::size_t row = 0; row < rows; ++row) {
                if (column[row] == 0) {
                    column[row] = Blank;
                    changed = true;
                }
            }
        }
    }
    return changed;
}

void ReductionPass::Compact(StringGrid& grid) const {
    // The rules after the first removed one close up, the rows outside the row count staying
    // where they are; the columns the rules leave take over the first column outside the size,
    // its empty cells as blanks.
    const auto rows = static_cast<std::size_t>(grid.RowCount());
    // With five rules of which 1 and 2 are removed, column 3 moves to 1 and column 4 to 2; columns
    // 3 and 4 are then refilled and the count drops to 3.
    int target = firstRemoved_;
    for (int col = firstRemoved_ + 1; col < rules_; ++col) {
        if (!removed_[At(static_cast<std::uint32_t>(col))]) {
            std::memmove(grid.ColumnBytes(target), grid.ColumnBytes(col), rows);
            ++target;
        }
    }
    std::vector<char> outside(rows, Blank);
    if (const char* beyond = grid.ColumnBytes(rules_)) {
        std::transform(beyond, beyond + rows, outside.begin(),
                       [](char cell) { return cell == 0 ? Blank : cell; });
    }
    for (int col = target; col < rules_; ++col) {
        std::memcpy(grid.ColumnBytes(col), outside.data(), rows);
    }
    grid.SetColCount(rules_ - merges_);
}

} // namespace verilune
