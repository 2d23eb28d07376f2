/*
 * Turns the two matrices into numbers that the rest of the analysis compares instead of strings.
 * One pass over the rules builds each rule's cube and numbers its marked actions and its action
 * texts. A sort on the packed cube then brings equal cubes together, and these groups become the
 * classes, renumbered in table order. The constructor does all of this; the sorted keys it leaves
 * behind serve ClassWith's binary search.
 */
#include "AnalysedRules.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>

#include "units/Error.h"

namespace verilune {

namespace {

// Numbers equal keys in order of first appearance.
class Numbering {
public:
    // A known key keeps its number, because emplace leaves an existing entry alone. A new key gets
    // the size before insertion: keys a, b, a give 0, 1, 0.
    std::uint32_t Of(const std::string& key) {
        return ids_.emplace(key, static_cast<std::uint32_t>(ids_.size())).first->second;
    }

private:
    std::unordered_map<std::string, std::uint32_t> ids_;
};

bool IsMark(const std::string& cell) {
    return cell == "x" || cell == "X" || cell == "xX";
}

} // namespace

AnalysedRules::AnalysedRules(const StringGrid& conditionGrid, const StringGrid& actionGrid) {
    const int rules = conditionGrid.ColCount();
    // Checked first, because the loop below reads both matrices with the same rule number.
    if (actionGrid.ColCount() != rules) {
        throw Error("Cannot analyse: the action matrix and the condition matrix have different "
                    "numbers of rules.");
    }
    conditions = conditionGrid.RowCount();
    // Case tables hold 2^n entries, 1,048,576 at 20 conditions, and the bound also keeps every
    // shift below within 32 bits.
    if (conditions > 20) {
        throw Error("Cannot analyse: a decision table can have at most 20 conditions.");
    }
    const int actions = actionGrid.RowCount();
    cubes.resize(static_cast<std::size_t>(rules));
    markedSet.resize(cubes.size());
    exactText.resize(cubes.size());
    Numbering marked;
    Numbering texts;
    // Registering the empty set before any rule fixes its number at 0, the value the analyser
    // tests to find rules without a mark.
    marked.Of(std::string(static_cast<std::size_t>(actions), '0'));
    std::string markKey;
    std::string textKey;
    for (int rule = 0; rule < rules; ++rule) {
        Cube& cube = cubes[static_cast<std::size_t>(rule)];
        for (int row = 0; row < conditions; ++row) {
            // The first condition takes the highest bit. With three conditions, the cells Y, -, N
            // give care 101 and value 001.
            const std::uint32_t bit = std::uint32_t{1} << (conditions - 1 - row);
            const char byte = conditionGrid.CellByte(rule, row);
            if (byte == 'Y' || byte == 'N') {
                cube.care |= bit;
                // A value bit is set only together with its care bit. So equal cells give equal
                // cubes, and value by itself is the cube's lowest case.
                cube.value |= byte == 'N' ? bit : 0;
            } else if (byte != '-') {
                throw Error("Cannot analyse: rule " + std::to_string(rule) + " holds \"" +
                            conditionGrid.Cell(rule, row) + "\" in condition line " +
                            std::to_string(row + 1) + "; the analysis reads Y, N and - only.");
            }
        }
        markKey.assign(static_cast<std::size_t>(actions), '0');
        textKey.clear();
        for (int row = 0; row < actions; ++row) {
            // Nearly every cell is one byte: it is read without a string made of it.
            const char byte = actionGrid.CellByte(rule, row);
            if (byte != 0) {
                markKey[static_cast<std::size_t>(row)] = byte == 'x' || byte == 'X' ? '1' : '0';
                // The same form that the path below writes for a one-byte cell, so a text gets one
                // key whichever path reads it.
                textKey += "1:";
                textKey += byte;
                continue;
            }
            const std::string cell = actionGrid.Cell(rule, row);
            markKey[static_cast<std::size_t>(row)] = IsMark(cell) ? '1' : '0';
            // The length keeps cell borders apart: "ab", "c" becomes 2:ab1:c and "a", "bc" becomes
            // 1:a2:bc, where plain joining would give abc for both.
            textKey += std::to_string(cell.size());
            textKey += ':';
            textKey += cell;
        }
        markedSet[static_cast<std::size_t>(rule)] = marked.Of(markKey);
        exactText[static_cast<std::size_t>(rule)] = texts.Of(textKey);
    }

    // Classes by sorting the rules on their cube, the rule number breaking ties.
    std::vector<int> order(cubes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const std::uint64_t ka = CubeKey(cubes[static_cast<std::size_t>(a)]);
        const std::uint64_t kb = CubeKey(cubes[static_cast<std::size_t>(b)]);
        return ka != kb ? ka < kb : a < b;
    });
    classOf.resize(cubes.size());
    std::vector<std::uint32_t> sortedClass; // by position in order: a provisional number
    std::uint32_t provisional = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (at > 0 && CubeKey(cubes[static_cast<std::size_t>(order[at])]) !=
                          CubeKey(cubes[static_cast<std::size_t>(order[at - 1])])) {
            ++provisional;
        }
        sortedClass.push_back(provisional);
    }
    // Renumbered by first rule, so that classes come in table order.
    const std::uint32_t none = ~std::uint32_t{0};
    // Without rules provisional is still 0 although there is no class, hence the separate case.
    std::vector<std::uint32_t> final(order.empty() ? 0 : provisional + 1, none);
    std::vector<std::uint32_t> provisionalOf(cubes.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        provisionalOf[static_cast<std::size_t>(order[at])] = sortedClass[at];
    }
    // The first rule of each group claims the next number. If three rules have the keys 9, 4, 9,
    // sorting numbers them 1, 0, 1, and this loop makes that 0, 1, 0.
    for (int rule = 0; rule < rules; ++rule) {
        std::uint32_t& number = final[provisionalOf[static_cast<std::size_t>(rule)]];
        if (number == none) {
            number = static_cast<std::uint32_t>(classCubes.size());
            classCubes.push_back(cubes[static_cast<std::size_t>(rule)]);
        }
        classOf[static_cast<std::size_t>(rule)] = number;
    }
    // Each count goes one place up, so that the running sum yields starts. Classes 0, 1, 0 count
    // as 0, 2, 1 and sum to 0, 2, 3.
    classStart.assign(classCubes.size() + 1, 0);
    for (const std::uint32_t k : classOf) {
        ++classStart[k + 1];
    }
    std::partial_sum(classStart.begin(), classStart.end(), classStart.begin());
    classRules.resize(cubes.size());
    // A moving copy of the starts, since classStart itself must stay as it is. Taking the rules in
    // ascending order keeps each class's rules ascending, which Findings::Add relies on.
    std::vector<std::uint32_t> fill(classStart.begin(), classStart.end() - 1);
    for (int rule = 0; rule < rules; ++rule) {
        classRules[fill[classOf[static_cast<std::size_t>(rule)]]++] = rule;
    }
    // Walking the sorted order takes one key per group, already ascending as lower_bound needs,
    // with the final class number at the same index.
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (at == 0 || sortedClass[at] != sortedClass[at - 1]) {
            classKeys_.push_back(CubeKey(cubes[static_cast<std::size_t>(order[at])]));
            classByKey_.push_back(classOf[static_cast<std::size_t>(order[at])]);
        }
    }
}

int AnalysedRules::ClassWith(const Cube& cube) const {
    const std::uint64_t key = CubeKey(cube);
    const auto found = std::lower_bound(classKeys_.begin(), classKeys_.end(), key);
    if (found == classKeys_.end() || *found != key) {
        return -1;
    }
    return static_cast<int>(classByKey_[static_cast<std::size_t>(found - classKeys_.begin())]);
}

} // namespace verilune
