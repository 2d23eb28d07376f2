#include "PartitionSearch.h"

#include <algorithm>
#include <cmath>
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
      levels_((cases.size() + 1) * words_), chosen_(cases.size()), weights_(cases.size()),
      gradient_(cases.size()) {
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
    rootBound_ = IndependentBound(all);
    if (rootBound_ < static_cast<int>(best.size())) {
        rootBound_ = std::max(rootBound_, LagrangianBound(all, static_cast<int>(best.size()), 300));
    }
    if (static_cast<int>(best.size()) > rootBound_) {
        Search(0);
    }
    return !timeUp_;
}

bool PartitionSearch::TimeUp() {
    // Asked at every node: a node of a large part costs far more than reading the clock.
    timeUp_ = timeUp_ || Clock::now() >= deadline_;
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

int PartitionSearch::LagrangianBound(const std::uint64_t* left, int target, int steps) {
    // Each case must lie in exactly one cube. Relaxing that with a weight per case, any weights
    // u give the bound sum(u) + the sum over free implicants C of min(0, 1 - u(C)); subgradient
    // steps raise it. The weights start where the last node left them, as nodes follow each other
    // closely.
    freeNow_.clear();
    for (std::uint32_t implicant = 0; implicant < implicants_.size(); ++implicant) {
        if (Free(implicant, left)) {
            freeNow_.push_back(implicant);
        }
    }
    leftNow_.clear();
    ForEachBit(left, words_, [this](int local) {
        leftNow_.push_back(static_cast<std::size_t>(local));
        return true;
    });
    const auto sumOver = [this](std::uint32_t implicant) {
        double sum = 0;
        ForEachCase(implicants_[implicant], conditions_, [&](std::uint32_t caseNumber) {
            sum += weights_[static_cast<std::size_t>(maps_.localOfCase[caseNumber])];
        });
        return sum;
    };
    const double upper = static_cast<double>(best_->size());
    double stepScale = 1.0;
    double bestBound = 0;
    int unimproved = 0;
    for (int step = 0; step < steps && stepScale > 1e-3 && !TimeUp(); ++step) {
        double bound = 0;
        for (const std::size_t local : leftNow_) {
            bound += weights_[local];
            gradient_[local] = 1.0;
        }
        for (const std::uint32_t implicant : freeNow_) {
            const double room = 1.0 - sumOver(implicant);
            if (room < 0) {
                bound += room;
                ForEachCase(implicants_[implicant], conditions_, [&](std::uint32_t caseNumber) {
                    gradient_[static_cast<std::size_t>(maps_.localOfCase[caseNumber])] -= 1.0;
                });
            }
        }
        if (bound > bestBound + 1e-9) {
            bestBound = bound;
            unimproved = 0;
            if (static_cast<int>(std::ceil(bestBound - 1e-6)) >= target) {
                break;
            }
        } else if (++unimproved == 8) {
            stepScale /= 2;
            unimproved = 0;
        }
        double norm = 0;
        for (const std::size_t local : leftNow_) {
            norm += gradient_[local] * gradient_[local];
        }
        if (norm < 1e-12) {
            break; // the relaxation's cubes partition the cases: its bound is exact
        }
        const double length = stepScale * std::max(upper - bound, 1.0) / norm;
        for (const std::size_t local : leftNow_) {
            weights_[local] += length * gradient_[local];
        }
    }
    return static_cast<int>(std::ceil(bestBound - 1e-6));
}

int PartitionSearch::IndependentBound(const std::uint64_t* left) const {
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
    // The cheap bound first; the Lagrangian one where that does not cut.
    const int target = static_cast<int>(best_->size()) - depth;
    if (IndependentBound(left) >= target || LagrangianBound(left, target, 100) >= target) {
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
