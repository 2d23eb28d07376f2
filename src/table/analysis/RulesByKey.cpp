/*
 * Answers questions about the rules of one class that share a key, by keeping each class's block
 * of a copied rule list as runs of equal keys. The constructor sorts the blocks once; RunOf finds
 * a run by binary search, and Count, With and FirstAfter work on the run it returns. The rules and
 * the keys are held by reference, so both must outlive the object and keep their values.
 */
#include "RulesByKey.h"

#include <algorithm>

namespace verilune {

RulesByKey::RulesByKey(const AnalysedRules& rules, const std::vector<std::uint32_t>& keyOfRule)
    : rules_(rules), keyOfRule_(keyOfRule), ordered_(rules.classRules) {
    // The rule number breaks ties, which keeps each run ascending; the binary search in FirstAfter
    // relies on that.
    const auto byKey = [this](int a, int b) {
        const std::uint32_t keyA = keyOfRule_[static_cast<std::size_t>(a)];
        const std::uint32_t keyB = keyOfRule_[static_cast<std::size_t>(b)];
        return keyA != keyB ? keyA < keyB : a < b;
    };
    for (std::size_t k = 0; k < rules.Classes(); ++k) {
        // Most classes hold one rule: nothing to order.
        if (rules.classStart[k + 1] - rules.classStart[k] > 1) {
            std::sort(ordered_.begin() + rules.classStart[k],
                      ordered_.begin() + rules.classStart[k + 1], byKey);
        }
    }
}

RulesByKey::Run RulesByKey::RunOf(std::uint32_t k, std::uint32_t key) const {
    const auto first = ordered_.begin() + rules_.classStart[k];
    const auto last = ordered_.begin() + rules_.classStart[k + 1];
    // Most classes hold one rule, asked about many times.
    if (last - first == 1) {
        // An empty run stands for a key the class lacks, so Count gives 0, With an empty list and
        // FirstAfter -1.
        return keyOfRule_[static_cast<std::size_t>(*first)] == key ? Run{first, last}
                                                                   : Run{last, last};
    }
    const auto begin = std::partition_point(
        first, last, [&](int rule) { return keyOfRule_[static_cast<std::size_t>(rule)] < key; });
    const auto end = std::partition_point(
        begin, last, [&](int rule) { return keyOfRule_[static_cast<std::size_t>(rule)] == key; });
    return {begin, end};
}

std::size_t RulesByKey::Count(std::uint32_t k, std::uint32_t key) const {
    const Run run = RunOf(k, key);
    return static_cast<std::size_t>(run.end - run.begin);
}

std::vector<int> RulesByKey::With(std::uint32_t k, std::uint32_t key) const {
    const Run run = RunOf(k, key);
    return {run.begin, run.end};
}

int RulesByKey::FirstAfter(std::uint32_t k, std::uint32_t key, int rule) const {
    const Run run = RunOf(k, key);
    // The search passes over the rule itself: in a run 2, 5, 9 the answer for 5 is 9, and for 9 it
    // is -1.
    const auto at = std::upper_bound(run.begin, run.end, rule);
    return at == run.end ? -1 : *at;
}

std::vector<std::uint32_t> RulesByKey::KeysOf(std::uint32_t k) const {
    // Each run's first rule is the key's first rule in the class.
    std::vector<int> firsts;
    const auto last = ordered_.begin() + rules_.classStart[k + 1];
    for (auto at = ordered_.begin() + rules_.classStart[k]; at != last; ++at) {
        if (firsts.empty() || keyOfRule_[static_cast<std::size_t>(firsts.back())] !=
                                  keyOfRule_[static_cast<std::size_t>(*at)]) {
            firsts.push_back(*at);
        }
    }
    // The runs come in key order, so their first rules are put in rule order here. Rules 3, 4, 5
    // with keys 7, 2, 7 are stored as 4, 3, 5; the firsts 4, 3 become 3, 4, and the keys come out
    // as 7, 2.
    std::sort(firsts.begin(), firsts.end());
    std::vector<std::uint32_t> keys;
    keys.reserve(firsts.size());
    for (const int rule : firsts) {
        keys.push_back(keyOfRule_[static_cast<std::size_t>(rule)]);
    }
    return keys;
}

} // namespace verilune
