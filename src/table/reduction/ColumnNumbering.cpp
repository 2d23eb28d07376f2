#include "ColumnNumbering.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "Hashing.h"
#include "units/HashedIds.h"

namespace verilune {

namespace {

// The distinct columns of one-character cells, compared by their stored bytes. The table starts
// small and grows eightfold, so that the few action patterns of most tables stay in the cache
// while a million different rules grow it three times.
class DistinctColumns {
public:
    DistinctColumns(const StoredColumns& columns, std::size_t count)
        : columns_(columns), length_(columns.Length()), largest_(TableSize(count)),
          ids_(std::min(largest_, InitialSize)) {}

    void Prefetch(std::uint32_t hash) const { ids_.Prefetch(hash); }

    // The first column seen equal to col, or col itself when it is the first of its kind.
    int FirstOf(int col, std::uint32_t hash) {
        const char* bytes = columns_[col];
        const auto first = static_cast<int>(
            ids_.FindOrAdd(hash, static_cast<std::uint32_t>(col), [&](std::uint32_t other) {
                return std::memcmp(columns_[static_cast<int>(other)], bytes, length_) == 0;
            }));
        // Never past the largest size: a table of that size holds every column at most half full.
        if (first == col && 2 * ids_.Count() > ids_.Slots()) {
            ids_.Resize(std::min(ids_.Slots() * 8, largest_));
        }
        return first;
    }

private:
    static constexpr std::size_t InitialSize = std::size_t{1} << 12;

    // The size that holds count columns at most half full.
    static std::size_t TableSize(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) {
            size *= 2;
        }
        return size;
    }

    const StoredColumns& columns_;
    const std::size_t length_;
    const std::size_t largest_;
    HashedIds ids_;
};

void NumberByteColumns(const StringGrid& grid, int begin, int end, std::uint32_t* numbers) {
    const StoredColumns columns(grid);
    const std::size_t length = columns.Length();
    const auto count = static_cast<std::size_t>(end - begin);
    DistinctColumns distinct(columns, count);
    const auto hashOf = [&](std::size_t k) {
        return static_cast<std::uint32_t>(HashBytes(columns[begin + static_cast<int>(k)], length));
    };
    // The hashes of the next columns, so that each look-up can ask for its slot well before it
    // reads it: with a million different columns nearly every look-up misses the cache.
    constexpr std::size_t Ahead = 16;
    std::array<std::uint32_t, Ahead> hashesAhead{};
    for (std::size_t k = 0; k < std::min(Ahead, count); ++k) {
        hashesAhead[k] = hashOf(k);
    }
    std::uint32_t next = 0;
    for (std::size_t k = 0; k < count; ++k) {
        std::uint32_t& ahead = hashesAhead[k % Ahead];
        const std::uint32_t hash = ahead;
        if (k + Ahead < count) {
            ahead = hashOf(k + Ahead);
            distinct.Prefetch(ahead);
        }
        const int col = begin + static_cast<int>(k);
        const int first = distinct.FirstOf(col, hash);
        numbers[k] = first == col ? next++ : numbers[static_cast<std::size_t>(first - begin)];
    }
}

// Columns with longer texts, compared by their cell texts, each prefixed by its length.
void NumberTextColumns(const StringGrid& grid, int begin, int end, std::uint32_t* numbers) {
    std::unordered_map<std::string, std::uint32_t> known;
    for (int col = begin; col < end; ++col) {
        std::string key;
        for (int row = 0; row < grid.RowCount(); ++row) {
            const std::string cell = grid.Cell(col, row);
            key += std::to_string(cell.size());
            key += ':';
            key += cell;
        }
        const auto next = static_cast<std::uint32_t>(known.size());
        numbers[col - begin] = known.emplace(std::move(key), next).first->second;
    }
}

} // namespace

StoredColumns::StoredColumns(const StringGrid& grid)
    : grid_(grid), length_(static_cast<std::size_t>(std::min(grid.RowCount(), grid.StoredRows()))),
      zeros_(std::max<std::size_t>(length_, 1)) {}

void NumberColumns(const StringGrid& grid, int begin, int end, std::uint32_t* numbers) {
    end = std::max(begin, end);
    if (grid.HasLongTexts()) {
        NumberTextColumns(grid, begin, end, numbers);
    } else {
        NumberByteColumns(grid, begin, end, numbers);
    }
}

std::vector<std::uint32_t> NumberColumns(const StringGrid& grid, int begin, int end) {
    std::vector<std::uint32_t> numbers(static_cast<std::size_t>(std::max(0, end - begin)));
    NumberColumns(grid, begin, end, numbers.data());
    return numbers;
}

} // namespace verilune
