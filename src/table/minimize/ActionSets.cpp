/*
 * Brings the cells of an action column to one normal form, so that columns taking the same actions
 * compare equal, and numbers the distinct columns among a table's rules. The hash and the
 * comparison must agree on that form: otherwise equal columns could hash differently and be
 * numbered as two sets. The hash narrows the candidates, the comparison decides.
 */
#include "ActionSets.h"

#include <algorithm>
#include <unordered_map>

#include "table/reduction/Hashing.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

constexpr char Blank = ' ';
constexpr char Mark = 'X';

// As the code export reads a cell: "x", "X" and "xX" are one mark, "-" and blanks one absence
// of it (a Reduce pass also turns an empty cell into a blank when it moves a rule).
char Normal(char byte) {
    if (byte == 'x' || byte == 'X') {
        return Mark;
    }
    // The cast keeps bytes from 0x80 up out of the blanks where char is signed; byte 0, an empty
    // cell, falls among them.
    return byte == '-' || static_cast<unsigned char>(byte) <= ' ' ? Blank : byte;
}

} // namespace

ActionColumns::ActionColumns(const StringGrid& actions)
    : grid_(actions), bytesOnly_(!actions.HasLongTexts()), columns_(actions) {}

std::string ActionColumns::Text(int col, int row) const {
    std::string text = grid_.Cell(col, row);
    // "xX" is judged by its last byte, a mark, and an empty text by byte 0, a blank.
    if (text == "xX" || text.size() <= 1) {
        return std::string(1, Normal(text.empty() ? 0 : text.back()));
    }
    return IsBlank(text) ? std::string(1, Blank) : text;
}

std::uint64_t ActionColumns::Hash(int col) const {
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL;
    if (bytesOnly_) {
        // Rows past the stored ones are empty in every column: they never tell two apart.
        const char* bytes = columns_[col];
        for (std::size_t row = 0; row < columns_.Length(); ++row) {
            hash = (hash ^ static_cast<unsigned char>(Normal(bytes[row]))) * 0x100000001b3ULL;
        }
        return MixBits(hash);
    }
    for (int row = 0; row < grid_.RowCount(); ++row) {
        const std::string text = Text(col, row);
        // Each cell is hashed by itself first, so that "ab" above "c" does not feed the same bytes
        // as "a" above "bc".
        hash = (hash ^ MixBits(HashBytes(text.data(), text.size()))) * 0x100000001b3ULL;
    }
    return MixBits(hash);
}

bool ActionColumns::Same(int col, const ActionColumns& other, int otherCol) const {
    if (Rows() != other.Rows()) {
        return false;
    }
    if (bytesOnly_ && other.bytesOnly_) {
        const char* mine = columns_[col];
        const char* theirs = other.columns_[otherCol];
        for (int row = 0; row < Rows(); ++row) {
            const auto at = static_cast<std::size_t>(row);
            // A row past one side's stored area reads as 0, so it equals a stored "-" or blank on
            // the other side.
            const char one = at < columns_.Length() ? mine[at] : 0;
            const char two = at < other.columns_.Length() ? theirs[at] : 0;
            if (Normal(one) != Normal(two)) {
                return false;
            }
        }
        return true;
    }
    for (int row = 0; row < Rows(); ++row) {
        if (Text(col, row) != other.Text(otherCol, row)) {
            return false;
        }
    }
    return true;
}

char ActionColumns::Byte(int col, int row, std::string& longText) const {
    const char byte = grid_.CellByte(col, row);
    // Byte 0 may be an empty cell or a long text; for other bytes longText keeps whatever the
    // caller had in it.
    if (byte == 0 && !bytesOnly_) {
        longText = grid_.Cell(col, row);
    }
    return byte;
}

// One-row columns "X", "-", "x" give ofRule 0, 1, 0 and firstRule 0, 1.
ActionSets NumberActionSets(const ActionColumns& columns, int rules) {
    ActionSets sets;
    sets.ofRule.resize(static_cast<std::size_t>(rules));
    std::unordered_multimap<std::uint64_t, std::uint32_t> setsOfHash;
    for (int rule = 0; rule < rules; ++rule) {
        const std::uint64_t hash = columns.Hash(rule);
        const auto [begin, end] = setsOfHash.equal_range(hash);
        // Different columns may share a hash, so each candidate is compared cell by cell before
        // its number is reused.
        const auto known = std::find_if(begin, end, [&](const auto& entry) {
            return columns.Same(rule, columns, sets.firstRule[entry.second]);
        });
        std::uint32_t set = 0;
        if (known != end) {
            set = known->second;
        } else {
            set = static_cast<std::uint32_t>(sets.firstRule.size());
            sets.firstRule.push_back(rule);
            setsOfHash.emplace(hash, set);
        }
        sets.ofRule[static_cast<std::size_t>(rule)] = set;
    }
    return sets;
}

} // namespace verilune
