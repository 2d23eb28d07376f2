/*
 * Finds columns of a matrix that agree in the compared rows. Grouping turns each column into a key
 * and lets a hash map give the first column with that key. Without long texts, each distinct byte
 * gets a small code and the codes of a column are packed into one 64-bit number; otherwise, or
 * when they do not fit, the key is a string.
 */
#include "RuleGroups.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace verilune {

namespace {

// The codes of the one-byte values the rows hold; empty when they do not pack into 64 bits.
std::array<int, 256> PackingCodes(const StringGrid& matrix, int rowCount, int skippedRow,
                                  int& bits) {
    std::array<int, 256> codes{};
    codes.fill(-1);
    int distinct = 0;
    const auto code = [&](char byte) {
        int& slot = codes[static_cast<unsigned char>(byte)];
        if (slot < 0) {
            slot = distinct++;
        }
    };
    // Coding this byte first gives it code 0 and counts it in the width even when no cell holds
    // it.
    code('\0'); // the cells outside the stored area
    for (int col = 0; col < matrix.ColCount(); ++col) {
        for (int row = 0; row < rowCount; ++row) {
            if (row != skippedRow) {
                code(matrix.CellByte(col, row));
            }
        }
    }
    // The smallest width that holds each code, at least 1: five distinct values take codes 0 to 4
    // and need 3 bits.
    bits = 1;
    while ((1 << bits) < distinct) {
        ++bits;
    }
    return codes;
}

std::string TextKey(const StringGrid& matrix, int col, int rowCount, int skippedRow) {
    std::string key;
    for (int row = 0; row < rowCount; ++row) {
        if (row != skippedRow) {
            const std::string cell = matrix.Cell(col, row);
            // The length in front keeps cell borders apart: "a", "bc" gives "1:a2:bc", while "ab",
            // "c" gives "2:ab1:c".
            key += std::to_string(cell.size()) + ':' + cell;
        }
    }
    return key;
}

template <typename Key, typename MakeKey>
std::vector<int> Group(int colCount, const MakeKey& makeKey) {
    std::unordered_map<Key, int> firstOf;
    firstOf.reserve(static_cast<std::size_t>(colCount));
    std::vector<int> first(static_cast<std::size_t>(colCount));
    for (int col = 0; col < colCount; ++col) {
        // emplace leaves an existing entry alone, so the lowest column with a key stays its
        // group's answer: keys A, B, A give 0, 1, 0.
        first[static_cast<std::size_t>(col)] = firstOf.emplace(makeKey(col), col).first->second;
    }
    return first;
}

} // namespace

std::vector<int> FirstOfEqualColumns(const StringGrid& matrix, int rowCount, int skippedRow) {
    // A skipped row outside the range leaves every row in the key.
    const int keptRows = rowCount - (skippedRow >= 0 && skippedRow < rowCount ? 1 : 0);
    int bits = 0;
    const std::array<int, 256> codes = matrix.HasLongTexts()
                                           ? std::array<int, 256>{}
                                           : PackingCodes(matrix, rowCount, skippedRow, bits);
    // Four distinct bytes take 2 bits each, so up to 32 compared rows fit.
    if (!matrix.HasLongTexts() && bits * keptRows <= 64) {
        return Group<std::uint64_t>(matrix.ColCount(), [&](int col) {
            std::uint64_t key = 0;
            for (int row = 0; row < rowCount; ++row) {
                if (row != skippedRow) {
                    key = (key << bits) |
                          static_cast<std::uint64_t>(
                              codes[static_cast<unsigned char>(matrix.CellByte(col, row))]);
                }
            }
            return key;
        });
    }
    return Group<std::string>(matrix.ColCount(),
                              [&](int col) { return TextKey(matrix, col, rowCount, skippedRow); });
}

bool SameCells(const StringGrid& matrix, int first, int second, int rowCount) {
    for (int row = 0; row < rowCount; ++row) {
        if (matrix.HasLongTexts() ? matrix.Cell(first, row) != matrix.Cell(second, row)
                                  : matrix.CellByte(first, row) != matrix.CellByte(second, row)) {
            return false;
        }
    }
    return true;
}

} // namespace verilune
