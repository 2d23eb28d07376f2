#include "PartitionSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "units/WorkProgress.h"

namespace verilune {

namespace {

// Bounds are sums of doubles: a bound this close to the next whole number counts as reaching it.
constexpr double Slack = 1e-6;

int Ceiling(double bound) {
    return static_cast<int>(std::ceil(bound - Slack));
}

bool Has(const std::uint64_t* bits, std::size_t index) {
    return ((bits[index / 64] >> (index % 64)) & 1) != 0;
}

// Calls visit with the index of every set bit, lowest first.
template <typename Visit>
void ForEachBit(const std::uint64_t* bits, std::size_t words, Visit&& visit) {
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t rest = bits[word]; rest != 0; rest &= rest - 1) {
            visit(static_cast<std::uint32_t>(word * 64 +
                                             static_cast<std::size_t>(__builtin_ctzll(rest))));
        }
    }
}

} // namespace

PartitionSearch::PartitionSearch(int conditions, const std::vector<std::uint32_t>& cases,
                                 std::vector<Cube> implicants, SearchMaps& maps)
    : conditions_(conditions), cases_(cases), maps_(maps),
      index_(conditions, cases, std::move(implicants), maps), atDepth_(cases.size() + 1),
      chosen_(cases.size()), mark_(index_.Implicants().size()), bestWeights_(cases.size()),
      gradient_(cases.size()) {}

bool PartitionSearch::Run(std::vector<Cube>& best, Clock::time_point deadline,
                          const WorkProgress* progress) {
    best_ = &best;
    deadline_ = deadline;
    progress_ = progress;
    Node& root = atDepth_[0];
    root.left.assign(index_.Words(), 0);
    for (std::size_t local = 0; local < cases_.size(); ++local) {
        root.left[local / 64] |= std::uint64_t{1} << (local % 64);
    }
    root.allowed.resize(index_.Implicants().size());
    std::iota(root.allowed.begin(), root.allowed.end(), 0);
    // Each case weighs one over the largest implicant it lies in: no implicant then weighs more
    // than one, so the bound starts at the sum of the weights.
    root.weights.assign(cases_.size(), 0.0);
    for (std::size_t local = 0; local < cases_.size(); ++local) {
        const Cube& largest = index_.Implicants()[index_.ImplicantsOf(local).front()];
        root.weights[local] = 1.0 / largest.Size(conditions_);
    }
    const int target = static_cast<int>(best.size());
    int rootBound = IndependentBound(root.left.data());
    if (rootBound < target) {
        rootBound = std::max(rootBound, LagrangianBound(root, target, 3000, 2.0));
    }
    // First any partition smaller than the start, found by the first dive as a rule, so that a
    // search cut by the deadline still improves on it. Then iterative deepening on the number of
    // cubes: a partition as small as the lower bound, then one cube more, and so on, each round
    // pruning with the tightest limit there is, so that it costs little next to the last; the
    // first partition a round finds is the smallest.
    limit_ = target;
    if (target > rootBound) {
        Search(0);
    }
    if (found_) {
        const int improved = static_cast<int>(best.size());
        for (limit_ = rootBound + 1; limit_ <= improved && !timeUp_; ++limit_) {
            found_ = false;
            Search(0);
            if (found_) {
                break;
            }
        }
    }
    return !timeUp_;
}

bool PartitionSearch::TimeUp() {
    // Asked at every node and bound step: a node of a large part costs far more than reading the
    // clock, and a stop asked for is one flag to read.
    timeUp_ = timeUp_ || Clock::now() >= deadline_ ||
              (progress_ != nullptr && progress_->StopRequested());
    return timeUp_;
}

void PartitionSearch::NumberComponents(Node& node) {
    // Cases left that differ in one condition share a cube; a cube lies within one component.
    node.componentOf.assign(cases_.size(), -1);
    int components = 0;
    std::vector<std::uint32_t> waiting;
    ForEachBit(node.left.data(), index_.Words(), [&](std::uint32_t seed) {
        if (node.componentOf[seed] >= 0) {
            return;
        }
        node.componentOf[seed] = components;
        waiting.push_back(seed);
        while (!waiting.empty()) {
            const std::uint32_t at = waiting.back();
            waiting.pop_back();
            for (int bit = 0; bit < conditions_; ++bit) {
                const std::int32_t next = maps_.localOfCase[cases_[at] ^ (std::uint32_t{1} << bit)];
                if (next >= 0 && Has(node.left.data(), static_cast<std::size_t>(next)) &&
                    node.componentOf[static_cast<std::size_t>(next)] < 0) {
                    node.componentOf[static_cast<std::size_t>(next)] = components;
                    waiting.push_back(static_cast<std::uint32_t>(next));
                }
            }
        }
        ++components;
    });
    node.componentBound.assign(static_cast<std::size_t>(components), 0.0);
}

int PartitionSearch::LagrangianBound(Node& node, int target, int steps, double firstStep) {
    // For any weights u and any partition of the cases left into allowed implicants, the number
    // of cubes is sum(u) plus the sum of their reduced costs 1 - u(C), so at least sum(u) plus
    // every negative reduced cost. That holds for each component of the cases left on its own,
    // and each component's count is whole: the bound is the sum of the components' bounds, each
    // rounded up. Subgradient steps towards the target raise it; the best weights are kept, with
    // their reduced costs and the bound of each component.
    NumberComponents(node);
    std::vector<double>& weights = node.weights;
    std::vector<double>& componentBound = node.componentBound;
    const auto componentOfImplicant = [&node, this](std::uint32_t implicant) {
        return static_cast<std::size_t>(node.componentOf[index_.CasesOf(implicant).front()]);
    };
    leftNow_.clear();
    ForEachBit(node.left.data(), index_.Words(),
               [this](std::uint32_t local) { leftNow_.push_back(local); });
    std::vector<double> bounds(componentBound.size());
    int bestBound = std::numeric_limits<int>::min();
    double bestSum = -std::numeric_limits<double>::infinity();
    double stepScale = firstStep;
    int unimproved = 0;
    constexpr int patience = 50; // steps without a better bound before the step length halves
    for (int step = 0; step < steps && stepScale > 1e-3 && (step == 0 || !TimeUp()); ++step) {
        std::fill(bounds.begin(), bounds.end(), 0.0);
        for (const std::uint32_t local : leftNow_) {
            bounds[static_cast<std::size_t>(node.componentOf[local])] += weights[local];
            gradient_[local] = 1.0;
        }
        for (const std::uint32_t implicant : node.allowed) {
            const double room = 1.0 - index_.Sum(implicant, weights);
            if (room < 0) {
                bounds[componentOfImplicant(implicant)] += room;
                for (const std::uint32_t local : index_.CasesOf(implicant)) {
                    gradient_[local] -= 1.0;
                }
            }
        }
        double sum = 0;
        int bound = 0;
        for (const double component : bounds) {
            sum += component;
            bound += Ceiling(component);
        }
        if (bound > bestBound || (bound == bestBound && sum > bestSum + 1e-9)) {
            unimproved = sum > bestSum + 1e-9 ? 0 : unimproved + 1;
            bestBound = bound;
            bestSum = std::max(bestSum, sum);
            componentBound = bounds;
            for (const std::uint32_t local : leftNow_) {
                bestWeights_[local] = weights[local];
            }
            if (bestBound >= target) {
                break;
            }
        } else if (sum > bestSum + 1e-9) {
            bestSum = sum;
            unimproved = 0;
        } else if (++unimproved >= patience) {
            stepScale /= 2;
            unimproved = 0;
        }
        double norm = 0;
        for (const std::uint32_t local : leftNow_) {
            norm += gradient_[local] * gradient_[local];
        }
        if (norm < 1e-12) {
            break; // the implicants the relaxation takes partition the cases: the bound is exact
        }
        const double length = stepScale * std::max(static_cast<double>(target) - sum, 1.0) / norm;
        for (const std::uint32_t local : leftNow_) {
            weights[local] += length * gradient_[local];
        }
    }
    for (const std::uint32_t local : leftNow_) {
        weights[local] = bestWeights_[local];
    }
    node.reducedCost.resize(node.allowed.size());
    for (std::size_t at = 0; at < node.allowed.size(); ++at) {
        node.reducedCost[at] = 1.0 - index_.Sum(node.allowed[at], weights);
    }
    node.bound = bestBound;
    return bestBound;
}

int PartitionSearch::ChildBound(const Node& node, std::uint32_t implicant, double cost) const {
    // Taking the implicant leaves the other components as they are and raises its own by the
    // reduced cost.
    const double component = node.componentBound[static_cast<std::size_t>(
        node.componentOf[index_.CasesOf(implicant).front()])];
    return node.bound - Ceiling(component) + Ceiling(component + std::max(0.0, cost));
}

int PartitionSearch::IndependentBound(const std::uint64_t* left) const {
    // Cases pairwise apart: the smallest cube holding two of them is no free implicant.
    std::vector<std::uint32_t> apart;
    for (const int local : index_.FewestImplicantsFirst()) {
        if (!Has(left, static_cast<std::size_t>(local))) {
            continue;
        }
        const std::uint32_t caseNumber = cases_[static_cast<std::size_t>(local)];
        const bool alone = std::none_of(apart.begin(), apart.end(), [&](std::uint32_t other) {
            const std::uint32_t differing = caseNumber ^ other;
            const Cube joint{Cube::AllConditions(conditions_) & ~differing,
                             caseNumber & ~differing};
            const std::int32_t implicant = maps_.implicantOfCube[CubeIndex(joint, conditions_)];
            return implicant >= 0 && index_.Within(static_cast<std::uint32_t>(implicant), left);
        });
        if (alone) {
            apart.push_back(caseNumber);
        }
    }
    return static_cast<int>(apart.size());
}

bool PartitionSearch::Search(int depth) {
    Node& node = atDepth_[static_cast<std::size_t>(depth)];
    if (std::all_of(node.left.begin(), node.left.end(),
                    [](std::uint64_t word) { return word == 0; })) {
        if (depth < limit_) {
            best_->clear();
            for (int at = 0; at < depth; ++at) {
                best_->push_back(index_.Implicants()[chosen_[static_cast<std::size_t>(at)]]);
            }
            found_ = true;
        }
        return true;
    }
    if (TimeUp()) {
        return false;
    }
    // The cheap bound first; the Lagrangian one where that does not cut. The root has its
    // bound already.
    const int target = limit_ - depth;
    if (depth > 0 && (IndependentBound(node.left.data()) >= target ||
                      LagrangianBound(node, target, 500, 1.5) >= target)) {
        return true;
    }
    // Reduced-cost fixing: an implicant whose reduced cost takes the bound to the target is in
    // no better partition below this node.
    ++stamp_;
    std::vector<std::uint32_t> kept;
    std::vector<double> keptCost;
    for (std::size_t at = 0; at < node.allowed.size(); ++at) {
        if (ChildBound(node, node.allowed[at], node.reducedCost[at]) < target) {
            kept.push_back(node.allowed[at]);
            keptCost.push_back(node.reducedCost[at]);
            mark_[node.allowed[at]] = stamp_;
        }
    }
    // The uncovered case with the fewest implicants left; one without any ends the node.
    std::uint32_t picked = 0;
    std::uint32_t fewest = ~std::uint32_t{0};
    ForEachBit(node.left.data(), index_.Words(), [&](std::uint32_t local) {
        if (fewest == 0) {
            return;
        }
        std::uint32_t count = 0;
        for (const std::uint32_t implicant : index_.ImplicantsOf(local)) {
            if (count >= fewest) {
                break;
            }
            count += mark_[implicant] == stamp_ ? 1 : 0;
        }
        if (count < fewest) {
            fewest = count;
            picked = local;
        }
    });
    if (fewest == 0) {
        return true;
    }
    std::vector<std::pair<double, std::uint32_t>> children;
    for (std::size_t at = 0; at < kept.size(); ++at) {
        if (Has(index_.Mask(kept[at]), picked)) {
            children.emplace_back(keptCost[at], kept[at]);
        }
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& one, const auto& two) { return one.first < two.first; });
    Node& next = atDepth_[static_cast<std::size_t>(depth) + 1];
    for (const auto& [cost, implicant] : children) {
        // The best may have improved since the list was made; the cheapest go first, so none
        // after this one can do better either.
        if (found_ || ChildBound(node, implicant, cost) >= limit_ - depth) {
            break;
        }
        const std::uint64_t* mask = index_.Mask(implicant);
        next.left.resize(index_.Words());
        for (std::size_t word = 0; word < index_.Words(); ++word) {
            next.left[word] = node.left[word] & ~mask[word];
        }
        next.allowed.clear();
        for (const std::uint32_t other : kept) {
            if (index_.Disjoint(other, implicant)) {
                next.allowed.push_back(other);
            }
        }
        next.weights = node.weights;
        chosen_[static_cast<std::size_t>(depth)] = implicant;
        if (!Search(depth + 1)) {
            return false;
        }
    }
    return true;
}

} // namespace verilune
