#include "Evaluation.h"

#include <unordered_map>

#include "Bits.h"

#include "units/Error.h"

namespace verilune {

namespace {

constexpr std::uint32_t NoRule = 0xFFFFFFFFu;

// Rules with at least this many "-" cells are checked against the earlier rules with the same
// cells first: a repeated wide rule then costs one look-up instead of all its inputs.
constexpr int WideRule = 4;

class Evaluator {
public:
    explicit Evaluator(const RuleSet& rules)
        : rules_(rules), all_((std::uint32_t{1} << rules.ConditionCount()) - 1),
          outcomeOf_(std::size_t{1} << rules.ConditionCount(), NoRule) {}

    Evaluation Run() {
        Evaluation result;
        for (std::size_t index = 0; index < rules_.rules.size(); ++index) {
            const int rule = static_cast<int>(index);
            if (!Cover(rules_.rules[index])) {
                result.ambiguity = Evaluation::Ambiguity{EarliestDisagreeing(rule), rule};
                return result;
            }
        }
        result.outcomes = std::move(outcomeOf_);
        for (std::uint32_t& outcome : result.outcomes) {
            outcome = outcome == NoRule ? 0 : outcome;
        }
        return result;
    }

private:
    // Marks the rule's inputs with its outcome; false when one of them has another already.
    bool Cover(const RuleSet::Rule& rule) {
        const std::uint32_t free = all_ & ~rule.care;
        const int width = CountBits(free);
        if (width >= WideRule) {
            const std::uint64_t key = (std::uint64_t{rule.care} << 32) | rule.value;
            const auto [seen, isNew] = wideRules_.emplace(key, rule.outcome);
            if (!isNew) {
                return seen->second == rule.outcome;
            }
        }
        visited_ += std::uint64_t{1} << width;
        if (visited_ > MaxEvaluatedMatches) {
            throw Error("The rules of this table overlap too much to generate code from.");
        }
        // Every subset of the free bits, the empty one last.
        std::uint32_t subset = free;
        while (true) {
            std::uint32_t& owner = outcomeOf_[rule.value | subset];
            if (owner == NoRule) {
                owner = rule.outcome;
            } else if (owner != rule.outcome) {
                return false;
            }
            if (subset == 0) {
                return true;
            }
            subset = (subset - 1) & free;
        }
    }

    int EarliestDisagreeing(int rule) const {
        for (int earlier = 0; earlier < rule; ++earlier) {
            if (Disagree(rules_.rules[earlier], rules_.rules[rule])) {
                return earlier;
            }
        }
        return rule; // not reached: a disagreement has an earlier partner
    }

    const RuleSet& rules_;
    const std::uint32_t all_;
    std::vector<std::uint32_t> outcomeOf_; // the outcome per input, NoRule before a rule covers it
    std::unordered_map<std::uint64_t, std::uint32_t> wideRules_;
    std::uint64_t visited_ = 0;
};

} // namespace

bool Disagree(const RuleSet::Rule& a, const RuleSet::Rule& b) {
    const bool meet = ((a.value ^ b.value) & a.care & b.care) == 0;
    return meet && a.outcome != b.outcome;
}

Evaluation Evaluate(const RuleSet& rules) {
    return Evaluator(rules).Run();
}

} // namespace verilune
