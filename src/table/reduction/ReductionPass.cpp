#include "ReductionPass.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "ColumnNumbering.h"

namespace verilune {

namespace {

constexpr char Blank = ' ';

// Whether a column from `from` on, up to cols, holds an empty cell inside the row count.
bool HasEmptyCell(const StringGrid& grid, int from, int cols) {
    const auto rows = static_cast<std::size_t>(grid.RowCount());
    if (from >= cols) {
        return false;
    }
    // Most tables hold no empty cell at all: when every stored row lies inside the row count,
    // one search over the columns' bytes tells.
    if (rows == static_cast<std::size_t>(grid.StoredRows())) {
        return std::memchr(grid.ColumnBytes(from), 0,
                           rows * static_cast<std::size_t>(cols - from)) != nullptr;
    }
    for (int col = from; col < cols; ++col) {
        if (std::memchr(grid.ColumnBytes(col), 0, rows) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<bool> ReductionPass::Run(StringGrid& conditions, StringGrid& actions) {
    const int rules = conditions.ColCount();
    if (conditions.HasLongTexts() || actions.HasLongTexts()) {
        return std::nullopt;
    }
    if (rules < 2) {
        return false;
    }
    // Raw access needs every cell the pass reads or writes to be stored.
    conditions.StoreArea(rules, conditions.RowCount());
    actions.StoreArea(std::max(rules, actions.ColCount()), actions.RowCount());
    std::optional<ConditionCoder> coder = ConditionCoder::For(conditions, rules);
    if (!coder) {
        return std::nullopt;
    }
    // A pass that fails half way (out of memory, say) must leave the table as it was. Until the
    // matrices close up at its end, which cannot fail, a pass changes no condition but those its
    // merges set to '-', which it undoes, and no action at all. A matrix it changes further runs
    // on a copy, which takes its place once the pass has ended: a condition matrix with empty
    // cells (the first merge turns them into blanks) or more rows than a mark can name, and an
    // action matrix with empty cells or narrower than the conditions (it moves merge by merge).
    const EmptyCells empty{HasEmptyCell(conditions, 1, rules),
                           HasEmptyCell(actions, 1, actions.ColCount())};
    const bool undoableConditions = conditions.RowCount() <= MarkableRows && !empty.conditions;
    const bool undoableActions = actions.ColCount() >= rules && !empty.actions;
    std::optional<StringGrid> conditionsCopy;
    std::optional<StringGrid> actionsCopy;
    StringGrid& conditionsInPass =
        undoableConditions ? conditions : conditionsCopy.emplace(conditions);
    StringGrid& actionsInPass = undoableActions ? actions : actionsCopy.emplace(actions);
    if (!ReductionPass(conditionsInPass, actionsInPass, std::move(*coder), empty).Execute()) {
        return false;
    }
    static_assert(std::is_nothrow_move_assignable_v<StringGrid>,
                  "the reduced copies take the matrices' place without a chance to fail");
    if (conditionsCopy) {
        conditions = std::move(*conditionsCopy);
    }
    if (actionsCopy) {
        actions = std::move(*actionsCopy);
    }
    return true;
}

ReductionPass::ReductionPass(StringGrid& conditions, StringGrid& actions, ConditionCoder coder,
                             EmptyCells empty)
    : conditions_(conditions), actions_(actions), coder_(std::move(coder)), empty_(empty),
      rules_(conditions.ColCount()), actionCols_(actions.ColCount()),
      narrowActions_(actionCols_ < rules_), narrowActionCols_(actionCols_),
      codes_(static_cast<std::size_t>(rules_)), actionNumbers_(codes_.size()),
      removed_(codes_.size()) {
    // A merge marks at most one cell, and a pass makes fewer merges than there are rules: the
    // note of them never allocates once the pass has begun to write.
    marked_.reserve(codes_.size());
}

bool ReductionPass::Execute() {
    try {
        return MergeAndCompact();
    } catch (...) {
        UnmarkConditions();
        throw;
    }
}

bool ReductionPass::MergeAndCompact() {
    IndexRules(0);
    const auto rules = static_cast<std::uint32_t>(rules_);
    std::uint32_t rule = 0;
    while (rule + 1 < rules) {
        std::uint32_t cursor = rule + 1;
        for (Partner partner = partners_.Find(rule, cursor); partner.rule != RuleIndex::None;
             partner = partners_.Find(rule, cursor)) {
            Merge(rule, partner);
            ++rule;
            cursor = partner.rule + 2;
        }
        index_.Erase(rule);
        ++rule;
    }
    index_.Release();
    if (merges_ == 0) {
        return false;
    }
    // Nothing from here on allocates or fails.
    if (narrowActions_) {
        Compact(conditions_, rules_);
        actions_.SetColCount(narrowActionCols_);
    } else {
        Compact(conditions_, rules_);
        Compact(actions_, actionCols_);
    }
    return true;
}

void ReductionPass::UnmarkConditions() noexcept {
    for (auto cell = marked_.rbegin(); cell != marked_.rend(); ++cell) {
        conditions_.ColumnBytes(static_cast<int>(cell->rule))[cell->row] = cell->before;
    }
}

void ReductionPass::IndexRules(int from) {
    index_.Release();
    if (!narrowActions_) {
        NumberColumns(actions_, from, rules_, actionNumbers_.data() + from);
    }
    for (int rule = from; rule < rules_; ++rule) {
        codes_[static_cast<std::size_t>(rule)] =
            coder_.Code(std::as_const(conditions_).ColumnBytes(rule));
    }
    partners_.NoteSymbolsInUse(
        from, rules_, [this](int rule) { return std::as_const(conditions_).ColumnBytes(rule); });

    index_.Reset(static_cast<std::size_t>(rules_ - from));
    constexpr int Ahead = 16; // slots and bit table words fetched ahead of their insertion
    for (int rule = from; rule < rules_; ++rule) {
        if (rule + Ahead < rules_) {
            const auto ahead = static_cast<std::size_t>(rule + Ahead);
            const std::uint64_t hash = RuleIndex::HashOf({codes_[ahead], actionNumbers_[ahead]});
            index_.Prefetch(hash);
            index_.PrefetchFilter(hash);
        }
        index_.Insert(static_cast<std::uint32_t>(rule));
    }
}

void ReductionPass::Merge(std::uint32_t rule, const Partner& partner) {
    std::uint64_t code = codes_[partner.rule];
    if (partner.row >= 0) {
        code = (code & ~coder_.RowMask(partner.row)) | coder_.Symbol(partner.row, '-');
        // The partner's new key goes to a slot far from anything used lately; it is fetched
        // while the rule leaves.
        const std::uint64_t hash = RuleIndex::HashOf({code, actionNumbers_[partner.rule]});
        index_.Prefetch(hash);
        index_.PrefetchFilter(hash);
    }
    index_.Erase(rule);
    removed_[rule] = true;
    if (narrowActions_) {
        RemoveFromNarrowActions(static_cast<int>(rule) - merges_);
    }
    if (code != codes_[partner.rule]) {
        index_.Erase(partner.rule);
        codes_[partner.rule] = code;
        index_.Insert(partner.rule);
        partners_.NoteSymbol(partner.row, '-');
    }
    if (partner.row >= 0) {
        char& cell = conditions_.ColumnBytes(static_cast<int>(partner.rule))[partner.row];
        marked_.push_back({partner.rule, static_cast<std::uint16_t>(partner.row), cell});
        cell = '-';
    }
    if (++merges_ == 1) {
        firstRemoved_ = static_cast<int>(rule);
        // Every later rule has now moved, and empty cells arrive as blanks.
        if (MoveEmptyCells(firstRemoved_ + 1)) {
            IndexRules(firstRemoved_ + 1);
        }
    }
}

void ReductionPass::RemoveFromNarrowActions(int position) {
    // The columns inside the size from the merged rule's place on move left, the last taking the
    // first column outside the size, their empty cells arriving as blanks; the columns outside
    // stay. The matrix keeps at least one column.
    const auto rows = static_cast<std::size_t>(actions_.RowCount());
    for (int col = position; col < narrowActionCols_; ++col) {
        const char* from = std::as_const(actions_).ColumnBytes(col + 1);
        char* to = actions_.ColumnBytes(col);
        for (std::size_t row = 0; row < rows; ++row) {
            to[row] = from[row] == 0 ? Blank : from[row];
        }
    }
    narrowActionCols_ = std::max(1, narrowActionCols_ - 1);
}

bool ReductionPass::SameActions(std::uint32_t front, std::uint32_t rule) const {
    // Every rule before the front has gone, one per merge, and the rules after it have moved
    // left as far.
    const auto rows = static_cast<std::size_t>(actions_.RowCount());
    const StringGrid& actions = actions_;
    return std::memcmp(actions.ColumnBytes(static_cast<int>(front) - merges_),
                       actions.ColumnBytes(static_cast<int>(rule) - merges_), rows) == 0;
}

bool ReductionPass::MoveEmptyCells(int from) {
    bool changed = false;
    for (StringGrid* grid : {&conditions_, &actions_}) {
        // The columns that move: every rule after the first merged one, and an action matrix
        // wider than the condition matrix moves the columns past the rules as well. A narrow one
        // moves only merge by merge.
        if (grid == &actions_ && narrowActions_) {
            continue;
        }
        const int cols = grid == &actions_ ? actionCols_ : rules_;
        const bool mayHoldEmptyCells = grid == &actions_ ? empty_.actions : empty_.conditions;
        if (!mayHoldEmptyCells || !HasEmptyCell(*grid, from, cols)) {
            continue;
        }
        const auto rows = static_cast<std::size_t>(grid->RowCount());
        for (int col = from; col < cols; ++col) {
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

void ReductionPass::Compact(StringGrid& grid, int cols) const {
    // The columns after the first removed rule close up, the rows outside the row count staying
    // where they are; the columns they leave take over the first column outside the size, its
    // empty cells as blanks. No allocation: the pass cannot fail half way through its end.
    const auto rows = static_cast<std::size_t>(grid.RowCount());
    int target = firstRemoved_;
    for (int col = firstRemoved_ + 1; col < cols; ++col) {
        if (col >= rules_ || !removed_[static_cast<std::size_t>(col)]) {
            std::memmove(grid.ColumnBytes(target), std::as_const(grid).ColumnBytes(col), rows);
            ++target;
        }
    }
    const char* const beyond = std::as_const(grid).ColumnBytes(cols);
    for (int col = target; col < cols; ++col) {
        char* const column = grid.ColumnBytes(col);
        for (std::size_t row = 0; row < rows; ++row) {
            column[row] = beyond == nullptr || beyond[row] == 0 ? Blank : beyond[row];
        }
    }
    grid.SetColCount(cols - merges_);
}

} // namespace verilune
