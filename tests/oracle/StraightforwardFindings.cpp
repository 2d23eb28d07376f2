/*
 * Derives the findings of a rule table by trying its rules against every case, and brings the
 * program's Findings into the same PlainFindings so that the two can be compared. The reference
 * copies both grids into columns by rule, judges the pairs, then looks for uncovered cases, and
 * last judges each rule by itself. PlainFormOf goes the other way, taking grouped findings apart
 * into single rules, pairs and counts per case. In both, the case number is the index into
 * uncovered.
 */
#include "StraightforwardFindings.h"

#include <algorithm>
#include <string>

namespace verilune::oracle {

namespace {

// The cells of a matrix by rule, read once: the reference asks for them millions of times.
using Columns = std::vector<std::vector<std::string>>;

Columns ColumnsOf(const StringGrid& grid) {
    Columns columns(static_cast<std::size_t>(grid.ColCount()));
    for (int col = 0; col < grid.ColCount(); ++col) {
        for (int row = 0; row < grid.RowCount(); ++row) {
            columns[static_cast<std::size_t>(col)].push_back(grid.Cell(col, row));
        }
    }
    return columns;
}

int Conditions(const StringGrid& conditions) {
    return conditions.RowCount();
}

// Whether the rule's condition cells take the case: bit n - 1 - row is 1 where the case answers N.
bool Matches(const std::vector<std::string>& rule, unsigned caseNumber) {
    // With three conditions, case 5 is binary 101 and answers N, Y, N: the rule N-N takes it, and
    // Y-- fails at its first cell. A "-" cell never rejects a case.
    const int n = static_cast<int>(rule.size());
    for (int row = 0; row < n; ++row) {
        const bool no = ((caseNumber >> (n - 1 - row)) & 1u) != 0;
        const std::string& cell = rule[static_cast<std::size_t>(row)];
        if ((cell == "Y" && no) || (cell == "N" && !no)) {
            return false;
        }
    }
    return true;
}

// Reduces the cells to marked or not, so "x" and "X" are equal here, whereas Differences compares
// their text and counts them as different.
std::vector<bool> Marks(const std::vector<std::string>& rule) {
    std::vector<bool> marks;
    for (const std::string& cell : rule) {
        marks.push_back(cell == "x" || cell == "X" || cell == "xX");
    }
    return marks;
}

// The length comes from a alone, so b needs at least as many cells. Two columns of the same grid
// always agree in this.
int Differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    int count = 0;
    for (std::size_t row = 0; row < a.size(); ++row) {
        count += a[row] != b[row] ? 1 : 0;
    }
    return count;
}

} // namespace

PlainFindings StraightforwardFindings(const StringGrid& conditionGrid,
                                      const StringGrid& actionGrid) {
    const Columns conditions = ColumnsOf(conditionGrid);
    const Columns actions = ColumnsOf(actionGrid);
    PlainFindings plain;
    const int rules = conditionGrid.ColCount();
    // Each condition doubles the cases, and none at all still gives one case, number 0. The number
    // of conditions must stay below the bit width of unsigned.
    const unsigned cases = 1u << Conditions(conditionGrid);
    const auto at = [](const Columns& columns, int rule) -> const std::vector<std::string>& {
        return columns[static_cast<std::size_t>(rule)];
    };
    std::vector<std::vector<bool>> marksOf;
    for (int rule = 0; rule < rules; ++rule) {
        marksOf.push_back(Marks(at(actions, rule)));
    }
    for (int a = 0; a < rules; ++a) {
        for (int b = a + 1; b < rules; ++b) {
            // Equal conditions are settled here by the text of the actions, so "x" against "X" is
            // a conflict. The continue keeps the pair out of the overlap search, which would enter
            // it a second time.
            if (Differences(at(conditions, a), at(conditions, b)) == 0) {
                plain.pairs.insert({a, b,
                                    Differences(at(actions, a), at(actions, b)) == 0
                                        ? FindingKind::HarmlessOverlap
                                        : FindingKind::Conflict});
                continue;
            }
            // One shared case is enough: Y- and -Y meet in case 0, where both answers are Y. The
            // break then keeps the pair from being entered once per shared case.
            for (unsigned c = 0; c < cases; ++c) {
                if (Matches(at(conditions, a), c) && Matches(at(conditions, b), c)) {
                    plain.pairs.insert({a, b,
                                        marksOf[static_cast<std::size_t>(a)] ==
                                                marksOf[static_cast<std::size_t>(b)]
                                            ? FindingKind::HarmlessOverlap
                                            : FindingKind::AmbiguousOverlap});
                    break;
                }
            }
        }
    }
    plain.uncovered.assign(cases, 0);
    for (unsigned c = 0; c < cases; ++c) {
        bool covered = false;
        for (int rule = 0; rule < rules && !covered; ++rule) {
            covered = Matches(at(conditions, rule), c);
        }
        plain.uncovered[c] = covered ? 0 : 1;
    }
    for (int rule = 0; rule < rules; ++rule) {
        const std::vector<bool>& marks = marksOf[static_cast<std::size_t>(rule)];
        if (std::find(marks.begin(), marks.end(), true) == marks.end()) {
            plain.unmarked.push_back(rule);
        }
        // A rule is redundant when each case it takes is also taken by some other rule with the
        // same marks, not necessarily the same one each time. With equal marks, "-" is redundant
        // beside Y and N together. Every rule is judged with all others in place, so two identical
        // rules are both listed.
        bool redundant = true;
        for (unsigned c = 0; c < cases && redundant; ++c) {
            if (!Matches(at(conditions, rule), c)) {
                continue;
            }
            bool other = false;
            for (int o = 0; o < rules && !other; ++o) {
                other = o != rule && Matches(at(conditions, o), c) &&
                        marksOf[static_cast<std::size_t>(o)] == marks;
            }
            redundant = other;
        }
        if (redundant) {
            plain.redundant.push_back(rule);
        }
        // The rules may differ in one condition cell only, and their actions must agree as text.
        // The break keeps just the first later partner, so a rule opens at most one pair.
        for (int later = rule + 1; later < rules; ++later) {
            if (Differences(at(conditions, rule), at(conditions, later)) == 1 &&
                Differences(at(actions, rule), at(actions, later)) == 0) {
                plain.mergeable.emplace_back(rule, later);
                break;
            }
        }
    }
    return plain;
}

PlainFindings PlainFormOf(const Findings& findings, const StringGrid& conditionGrid,
                          const StringGrid& actionGrid) {
    const Columns conditions = ColumnsOf(conditionGrid);
    const Columns actions = ColumnsOf(actionGrid);
    const auto sameCube = [&](int a, int b) {
        return Differences(conditions[static_cast<std::size_t>(a)],
                           conditions[static_cast<std::size_t>(b)]) == 0;
    };
    PlainFindings plain;
    plain.uncovered.assign(std::size_t{1} << Conditions(conditionGrid), 0);
    for (std::size_t f = 0; f < findings.Count(); ++f) {
        std::vector<int> rules;
        // Ranges include both ends: first 2 and last 4 give rules 2, 3 and 4.
        for (const RuleRange& range : findings.Rules(f)) {
            for (int rule = range.first; rule <= range.last; ++rule) {
                rules.push_back(rule);
            }
        }
        switch (findings.Kind(f)) {
        case FindingKind::Conflict:
        case FindingKind::AmbiguousOverlap:
        case FindingKind::HarmlessOverlap: {
            // Tells a group of rules with identical conditions from one that joins rules of
            // different conditions, since the two yield different pairs below.
            bool oneCube = true;
            for (const int rule : rules) {
                oneCube = oneCube && sameCube(rules.front(), rule);
            }
            for (std::size_t a = 0; a < rules.size(); ++a) {
                for (std::size_t b = a + 1; b < rules.size(); ++b) {
                    // A conflict names its rules of equal conditions; the pairs among them with
                    // equal actions are duplicates, a harmless overlap of their own.
                    const bool conflicting =
                        findings.Kind(f) != FindingKind::Conflict ||
                        Differences(actions[static_cast<std::size_t>(rules[a])],
                                    actions[static_cast<std::size_t>(rules[b])]) > 0;
                    // In a mixed group only pairs with different conditions count. If rules 0 and
                    // 1 are both Y- and rule 2 is -Y, the group gives (0, 2) and (1, 2), but not
                    // (0, 1), whose conditions are equal.
                    if (conflicting && (oneCube || !sameCube(rules[a], rules[b]))) {
                        // The multiset keeps a pair that two findings report twice, so such a
                        // repetition shows up as a difference from the reference.
                        plain.pairs.insert({rules[a], rules[b], findings.Kind(f)});
                    }
                }
            }
            break;
        }
        case FindingKind::Gap: {
            const Cube& cube = findings.GapCases(f);
            // Counts instead of setting a flag: a case covered by two gap rules becomes 2, which
            // cannot equal the reference's 1.
            ForEachCase(cube, Conditions(conditionGrid),
                        [&](std::uint32_t c) { ++plain.uncovered[c]; });
            break;
        }
        case FindingKind::Unmarked:
            plain.unmarked.insert(plain.unmarked.end(), rules.begin(), rules.end());
            break;
        case FindingKind::Redundant:
            plain.redundant.insert(plain.redundant.end(), rules.begin(), rules.end());
            break;
        case FindingKind::Mergeable:
            // The finding's first and last rule form the pair, so it must name at least one rule.
            plain.mergeable.emplace_back(rules.front(), rules.back());
            break;
        }
    }
    return plain;
}

} // namespace verilune::oracle
