/*
 * Turns a set of cases and the cubes within it into flat arrays a partition search can read
 * quickly: bit masks, the cases of each cube, and the cubes of each case. The constructor numbers
 * the cases in the shared maps first, because masks and lists are built from those numbers. The
 * destructor puts back -1 in just the entries it filled, so the next search can use the same maps.
 */
#include "ImplicantCases.h"

#include <algorithm>
#include <numeric>

namespace verilune {

// words_ rounds up, so 65 cases take two words; masks_ relies on implicants_ and words_ being
// declared before it.
ImplicantCases::ImplicantCases(int conditions, const std::vector<std::uint32_t>& cases,
                               std::vector<Cube> implicants, SearchMaps& maps)
    : conditions_(conditions), cases_(cases), implicants_(std::move(implicants)), maps_(maps),
      words_((cases.size() + 63) / 64), masks_(implicants_.size() * words_) {
    for (std::size_t local = 0; local < cases_.size(); ++local) {
        maps_.localOfCase[cases_[local]] = static_cast<std::int32_t>(local);
    }
    std::vector<std::uint32_t> count(cases_.size());
    memberStart_.reserve(implicants_.size() + 1);
    memberStart_.push_back(0);
    for (std::uint32_t implicant = 0; implicant < implicants_.size(); ++implicant) {
        const Cube& cube = implicants_[implicant];
        maps_.implicantOfCube[CubeIndex(cube, conditions_)] = static_cast<std::int32_t>(implicant);
        std::uint64_t* mask = &masks_[implicant * words_];
        ForEachCase(cube, conditions_, [&](std::uint32_t caseNumber) {
            // A cube reaching outside the set would find -1 here and index far beyond its mask.
            const auto local = static_cast<std::uint32_t>(maps_.localOfCase[caseNumber]);
            mask[local / 64] |= std::uint64_t{1} << (local % 64);
            members_.push_back(local);
            ++count[local];
        });
        memberStart_.push_back(static_cast<std::uint32_t>(members_.size()));
    }
    listStart_.resize(cases_.size() + 1);
    // Counts 2, 1, 3 give starts 0, 2, 3, 6; the last is the total length.
    std::partial_sum(count.begin(), count.end(), listStart_.begin() + 1);
    lists_.resize(listStart_.back());
    // The next free slot in each case's list.
    std::vector<std::uint32_t> filled(listStart_.begin(), listStart_.end() - 1);
    // Implicants by size, largest first, so that every list comes out largest first.
    std::vector<std::uint32_t> bySize(implicants_.size());
    std::iota(bySize.begin(), bySize.end(), 0);
    std::stable_sort(bySize.begin(), bySize.end(), [this](std::uint32_t one, std::uint32_t two) {
        return implicants_[one].Size(conditions_) > implicants_[two].Size(conditions_);
    });
    for (const std::uint32_t implicant : bySize) {
        for (const std::uint32_t local : CasesOf(implicant)) {
            lists_[filled[local]++] = implicant;
        }
    }
    boundOrder_.resize(cases_.size());
    std::iota(boundOrder_.begin(), boundOrder_.end(), 0);
    std::stable_sort(boundOrder_.begin(), boundOrder_.end(),
                     [&count](int one, int two) { return count[one] < count[two]; });
}

ImplicantCases::~ImplicantCases() {
    // cases_ is a reference, so the caller's vector must still exist unchanged here.
    for (const std::uint32_t caseNumber : cases_) {
        maps_.localOfCase[caseNumber] = -1;
    }
    for (const Cube& cube : implicants_) {
        maps_.implicantOfCube[CubeIndex(cube, conditions_)] = -1;
    }
}

} // namespace verilune
