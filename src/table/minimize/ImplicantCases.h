#pragma once

#include <cstdint>
#include <vector>

#include "Cover.h"

namespace verilune {

// Maps for one search at a time, sized for every case (2^n) and every cube (4^n, indexed by
// CubeIndex) of the table, reset by the search that filled them.
struct SearchMaps {
    std::vector<std::int32_t> localOfCase;
    std::vector<std::int32_t> implicantOfCube;
};

inline std::size_t CubeIndex(const Cube& cube, int conditions) {
    return (static_cast<std::size_t>(cube.Free(conditions)) << conditions) | cube.value;
}

// One set of cases and its implicants, as the partition search reads them: the cases numbered
// 0, 1, ... within the set, the cases of each implicant (as a bit mask over those numbers, Words()
// words per implicant, and as a list), and the implicants each case lies in, largest first. The
// maps name the set's number of each case and the implicant of each cube while this lives.
class ImplicantCases {
public:
    // The elements from begin to end of one of the lists.
    struct Range {
        const std::uint32_t* first;
        const std::uint32_t* last;
        const std::uint32_t* begin() const { return first; }
        const std::uint32_t* end() const { return last; }
        std::uint32_t front() const { return *first; }
    };

    // cases: the set's cases, ascending; implicants: every cube within them.
    ImplicantCases(int conditions, const std::vector<std::uint32_t>& cases,
                   std::vector<Cube> implicants, SearchMaps& maps);
    ~ImplicantCases();
    ImplicantCases(const ImplicantCases&) = delete;
    ImplicantCases& operator=(const ImplicantCases&) = delete;

    std::size_t Words() const { return words_; }
    const std::vector<Cube>& Implicants() const { return implicants_; }
    const std::uint64_t* Mask(std::uint32_t implicant) const { return &masks_[implicant * words_]; }
    // The numbers of the implicant's cases, ascending.
    Range CasesOf(std::uint32_t implicant) const {
        return {members_.data() + memberStart_[implicant],
                members_.data() + memberStart_[implicant + 1]};
    }
    // The implicants the case lies in, largest first.
    Range ImplicantsOf(std::uint32_t local) const {
        return {lists_.data() + listStart_[local], lists_.data() + listStart_[local + 1]};
    }
    // The cases' numbers, those in the fewest implicants first.
    const std::vector<int>& FewestImplicantsFirst() const { return boundOrder_; }

    // The three below run in the search's innermost loops, hence here, where they inline.
    // Whether every case of the implicant is among left.
    bool Within(std::uint32_t implicant, const std::uint64_t* left) const {
        const std::uint64_t* mask = Mask(implicant);
        for (std::size_t word = 0; word < words_; ++word) {
            if ((mask[word] & ~left[word]) != 0) {
                return false;
            }
        }
        return true;
    }
    bool Disjoint(std::uint32_t one, std::uint32_t two) const {
        const std::uint64_t* first = Mask(one);
        const std::uint64_t* second = Mask(two);
        for (std::size_t word = 0; word < words_; ++word) {
            if ((first[word] & second[word]) != 0) {
                return false;
            }
        }
        return true;
    }
    // The sum of the weights of the implicant's cases.
    double Sum(std::uint32_t implicant, const std::vector<double>& weights) const {
        double sum = 0;
        for (const std::uint32_t local : CasesOf(implicant)) {
            sum += weights[local];
        }
        return sum;
    }

private:
    const int conditions_;
    const std::vector<std::uint32_t>& cases_;
    const std::vector<Cube> implicants_;
    SearchMaps& maps_;
    const std::size_t words_;

    std::vector<std::uint64_t> masks_; // the cases of each implicant, words_ per implicant
    std::vector<std::uint32_t> memberStart_;
    std::vector<std::uint32_t> members_; // per implicant: its cases
    std::vector<std::uint32_t> listStart_;
    std::vector<std::uint32_t> lists_; // per case: its implicants, largest first
    std::vector<int> boundOrder_;      // cases with the fewest implicants first
};

} // namespace verilune
