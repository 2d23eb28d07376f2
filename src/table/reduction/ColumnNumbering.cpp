#include "ColumnNumbering.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "Hashing.h"
#include "HugePageAllocator.h"

namespace verilune {

namespace {

// Columns of one-character cells, compared by their stored bytes. The table holds one slot per
// distinct column (its hash and its first column), at most half full. It is made at its full size
// at once: a table of a million different rules would otherwise grow it twenty times, and the
// fresh memory of each growth costs a check more than its look-ups do.
void NumberByteColumns(const StringGrid& grid, int begin, int end, std::uint32_t* numbers) {
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t firstPlusOne = 0; // 0: the slot is free
    };
    const StoredColumns columns(grid);
    const std::size_t length = columns.Length();
    const auto count = static_cast<std::size_t>(end - begin);
    std::size_t size = 16;
    while (size < 2 * count) {
        size *= 2;
    }
    LargeVector<Slot> slots(size);
    const std::size_t mask = size - 1;
    // The hashes first, so that each look-up can ask for its slot well before it reads it: with
    // a million different columns nearly every look-up misses the cache.
    LargeVector<std::uint32_t> hashes(count);
    for (std::size_t k = 0; k < count; ++k) {
        hashes[k] =
            static_cast<std::uint32_t>(HashBytes(columns[begin + static_cast<int>(k)], length));
    }
    constexpr std::size_t Ahead = 16;
    std::uint32_t next = 0;
    for (int col = begin; col < end; ++col) {
        const char* bytes = columns[col];
        const auto k = static_cast<std::size_t>(col - begin);
        if (k + Ahead < count) {
            __builtin_prefetch(&slots[hashes[k + Ahead] & mask]);
        }
        const std::uint32_t hash = hashes[k];
        std::size_t at = hash & mask;
        for (; slots[at].firstPlusOne != 0; at = (at + 1) & mask) {
            const int first = static_cast<int>(slots[at].firstPlusOne) - 1;
            if (slots[at].hash == hash && std::memcmp(columns[first], bytes, length) == 0) {
                break;
            }
        }
        if (slots[at].firstPlusOne != 0) {
            numbers[static_cast<std::size_t>(col - begin)] =
                numbers[slots[at].firstPlusOne - 1 - static_cast<std::uint32_t>(begin)];
            continue;
        }
        numbers[static_cast<std::size_t>(col - begin)] = next++;
        slots[at] = {hash, static_cast<std::uint32_t>(col) + 1};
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
