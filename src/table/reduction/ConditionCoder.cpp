/*
 * Two passes build the coder: the first collects the bytes each row holds, the second gives each
 * row just enough bits to number them, stacked upwards from bit 0 in row order.
 */
#include "ConditionCoder.h"

#include <algorithm>

#include "ColumnNumbering.h"

namespace verilune {

std::optional<ConditionCoder> ConditionCoder::For(const StringGrid& conditions, int cols) {
    const StoredColumns columns(conditions);
    const std::size_t rows = columns.Length();
    std::vector<std::array<bool, 256>> seen(rows, std::array<bool, 256>{});
    for (int col = 0; col < cols; ++col) {
        const char* bytes = columns[col];
        for (std::size_t row = 0; row < rows; ++row) {
            seen[row][static_cast<unsigned char>(bytes[row])] = true;
        }
    }

    ConditionCoder coder;
    coder.rows_.resize(rows);
    int shift = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        std::array<bool, 256>& texts = seen[row];
        texts['-'] = true;
        // An empty cell keeps a number apart from the blank's, so turning it into a blank changes
        // the column's code.
        texts[' '] = texts[' '] || texts[0];
        const int count = static_cast<int>(std::count(texts.begin(), texts.end(), true));
        // Three texts take 2 bits, five take 3; a row holding nothing but "-" takes none.
        int bits = 0;
        while ((1 << bits) < count) {
            ++bits;
        }
        if (shift + bits > 64) {
            return std::nullopt;
        }
        Row& coded = coder.rows_[row];
        std::uint64_t number = 0;
        for (std::size_t byte = 0; byte < texts.size(); ++byte) {
            if (texts[byte]) {
                coded.symbol[byte] = bits == 0 ? 0 : number++ << shift;
            }
        }
        coded.count = static_cast<std::size_t>(count);
        // A row without bits needs its own case, as shifting a 64-bit value by 64 is undefined.
        coded.mask = bits == 0 ? 0 : ((~std::uint64_t{0}) >> (64 - bits)) << shift;
        for (int bit = shift; bit < shift + bits; ++bit) {
            coder.rowOfBit_[static_cast<std::size_t>(bit)] = static_cast<int>(row);
        }
        shift += bits;
    }
    return coder;
}

} // namespace verilune
