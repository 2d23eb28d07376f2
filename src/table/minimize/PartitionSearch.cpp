#include "PartitionSearch.h"

#include <algorithm>
#include <numeric>

namespace verilune {

namespace {

bool Has(const std::uint64_t* bits, std::size_t index) {
    return ((bits[index / 64] >> (index % 64)) & 1) != 0;
}

// Calls visit with the index of every set bit, lowest first; visit returns false to stop.
template <typename Visit>
void ForEachBit(const std::uint64_t* bits, std::size_t words, Visit&& visit) {
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t rest = bits[word]; rest != 0; rest &= rest - 1) {
            if (!visit(static_cast<int>(word * 64 +
                                        static_cast<std::size_t>(__builtin_ctzll(rest))))) {
                return;
            }
        }
    }
}

} // namespace

PartitionSearch::PartitionSearch(int conditions, const std::vector<std::uint32_t>& cases,
                                 std::vector<Cube> implicants, SearchMaps& maps)
    : conditions_(conditions), cases_(cases), implicants_(std::move(implicants)), maps_(maps),
      words_((cases.size() + 63) / 64), masks_(implicants_.size() * words_),
      levels_((cases.size() + 1) * words_), chosen_(cases.size()) {
    for (std::size_t local = 0; local < cases_.size(); ++local) {
        maps_.localOfCase[cases_[local]] = static_cast<std::int32_t>(local);
    }
    std::vector<std::uint32_t> count(cases_.size());
    for (std::uint32_t implicant = 0; implicant < implicants_.size(); ++implicant) {
        const Cube& cube = implicants_[implicant];
        maps_.implicantOfCube[CubeIndex(cube, conditions_)] = static_cast<std::int32_t>(implicant);
        std::uint64_t* mask = &masks_[Offset(implicant)];
        ForEachCase(cube, conditions_, [&](std::uint32_t caseNumber) {
            const auto local = static_cast<std::size_t>(maps_.localOfCase[caseNumber]);
            mask[local / 64] |= std::uint64_t{1} << (local % 64);
            ++count[local];
        });
    }
    listStart_.resize(cases_.size() + 1);
    std::partial_sum(count.begin(), count.end(), listStart_.begin() + 1);
    lists_.resize(listStart_.back());
    std::vector<std::uint32_t> filled(listStart_.begin(), listStart_.end() - 1);
    // Implicants by size, largest first, so that every list comes out largest first.
    std::vector<std::uint32_t> bySize(implicants_.size());
    std::iota(bySize.begin(), bySize.end(), 0);
    std::stable_sort(bySize.begin(), bySize.end(), [this](std::uint32_t one, std::uint32_t two) {
        return implicants_[one].Size(conditions_) > implicants_[two].Size(conditions_);
    });
    for (const std::uint32_t implicant : bySize) {
        ForEachCase(implicants_[implicant], conditions_, [&](std::uint32_t caseNumber) {
            lists_[filled[static_cast<std::size_t>(maps_.localOfCase[caseNumber])]++] = implicant;
        });
    }
    boundOrder_.resize(cases_.size());
    std::iota(boundOrder_.begin(), boundOrder_.end(), 0);
    std::stable_sort(boundOrder_.begin(), boundOrder_.end(),
                     [&count](int one, int two) { return count[one] < count[two]; });
}

PartitionSearch::~PartitionSearch() {
    for (const std::uint32_t caseNumber : cases_) {
        maps_.localOfCase[caseNumber] = -1;
    }
    for (const Cube& cube : implicants_) {
        maps_.implicantOfCube[CubeIndex(cube, conditions_)] = -1;
    }
}

bool PartitionSearch::Free(std::uint32_t implicant, const std::uint64_t* left) const {
    const std::uint64_t* mask = &masks_[Offset(implicant)];
    for (std::size_t word = 0; word < words_; ++word) {
        if ((mask[word] & ~left[word]) != 0) {
            return false;
        }
    }
    return true;
}

bool PartitionSearch::Run(std::vector<Cube>& best, Clock::time_point deadline) {
    best_ = &best;
    deadline_ = deadline;
    std::uint64_t* all = Level(0);
    for (std::size_t local = 0; local < cases_.size(); ++local) {
        all[local / 64] |= std::uint64_t{1} << (local % 64);
    }
    rootBound_ = LowerBound(all);
    if (static_cast<int>(best.size()) > rootBound_) {
        Search(0);
    }
    return !timeUp_;
}

bool PartitionSearch::TimeUp() {
    if ((nodes_++ & 63) == 0 && Clock::now() >= deadline_) {
        timeUp_ = true;
    }
    return timeUp_;
}

int PartitionSearch::PickCase(const std::uint64_t* left) const {
    int picked = -1;
    std::uint32_t fewest = ~std::uint32_t{0};
    ForEachBit(left, words_, [&](int local) {
        std::uint32_t free = 0;
        for (std::uint32_t at = listStart_[static_cast<std::size_t>(local)];
             at < listStart_[static_cast<std::size_t>(local) + 1] && free < fewest; ++at) {
            free += Free(lists_[at], left) ? 1 : 0;
        }
        if (free < fewest) {
            fewest = free;
            picked = local;
        }
        return fewest > 1; // a case with one free implicant, its own, is decided
    });
    return picked;
}

int PartitionSearch::LowerBound(const std::uint64_t* left) const {
    // Cases pairwise apart: the smallest cube holding two of them is no free implicant.
    std::vector<std::uint32_t> apart;
    for (const int local : boundOrder_) {
        if (!Has(left, static_cast<std::size_t>(local))) {
            continue;
        }
        const std::uint32_t caseNumber = cases_[static_cast<std::size_t>(local)];
        const bool alone = std::none_of(apart.begin(), apart.end(), [&](std::uint32_t other) {
            const std::uint32_t differing = caseNumber ^ other;
            const Cube joint{Cube::AllConditions(conditions_) & ~differing,
                             caseNumber & ~differing};
            const std::int32_t implicant = maps_.implicantOfCube[CubeIndex(joint, conditions_)];
            return implicant >= 0 && Free(static_cast<std::uint32_t>(implicant), left);
        });
        if (alone) {
            apart.push_back(caseNumber);
        }
    }
    return static_cast<int>(apart.size());
}

bool PartitionSearch::Search(int depth) {
    const std::uint64_t* left = Level(depth);
    if (std::all_of(left, left + words_, [](std::uint64_t word) { return word == 0; })) {
        best_->clear();
        for (int at = 0; at < depth; ++at) {
            best_->push_back(implicants_[chosen_[static_cast<std::size_t>(at)]]);
        }
        return true;
    }
    if (TimeUp()) {
        return false;
    }
    if (depth + LowerBound(left) >= static_cast<int>(best_->size())) {
        return true;
    }
    const int picked = PickCase(left);
    std::uint64_t* next = Level(depth + 1);
    for (std::uint32_t at = listStart_[static_cast<std::size_t>(picked)];
         at < listStart_[static_cast<std::size_t>(picked) + 1]; ++at) {
        const std::uint32_t implicant = lists_[at];
        if (!Free(implicant, left)) {
            continue;
        }
        const std::uint64_t* mask = &masks_[Offset(implicant)];
        for (std::size_t word = 0; word < words_; ++word) {
            next[word] = left[word] & ~mask[word];
        }
        chosen_[static_cast<std::size_t>(depth)] = implicant;
        if (!Search(depth + 1)) {
            return false;
        }
        // A partition as small as the root's bound cannot be beaten; nor can this node improve
        // once the best is within one cube of what it has chosen.
        if (static_cast<int>(best_->size()) <= rootBound_ ||
            depth + 1 >= static_cast<int>(best_->size())) {
            return true;
        }
    }
    return true;
}

} // namespace verilune
