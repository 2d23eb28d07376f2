// The lookup-table form of the generated function: its size grows with the inputs, not with the
// tree, and a compiler takes string literals and one switch in a fraction of the time a deep
// if/else tree of the same table takes.
#include <algorithm>
#include <cctype>

#include "CodeWriter.h"

namespace verilune {

namespace {

// The hexadecimal digits an outcome number takes at most, one at least.
int DigitsFor(std::size_t outcomeCount) {
    // The count comes from the largest outcome number, not the number of outcomes: 16 outcomes end
    // at 15 and need one digit, 17 end at 16 and need two. With no outcomes, largest is set to 0,
    // since the unsigned subtraction would wrap.
    int digits = 1;
    for (std::size_t largest = outcomeCount > 0 ? outcomeCount - 1 : 0; largest >= 16;
         largest /= 16) {
        ++digits;
    }
    return digits;
}

constexpr std::string_view HexDigits = "0123456789abcdef";

} // namespace

// Placeholders without an entry in localNames_, such as {var} and {n}, stay in the text for the
// caller to fill.
std::string CodeWriter::WithLocalNames(std::string form) const {
    for (const auto& [placeholder, name] : localNames_) {
        form = Substitute(std::move(form), placeholder, name);
    }
    return form;
}

// The names and sizes in localNames_ have to be settled before any language form is written, since
// the table, the look-up lines and the switch all refer to them.
void CodeWriter::WriteTableFile(const std::vector<std::uint32_t>& outcomes,
                                const std::string& tableName, const std::string& className,
                                bool isPublicClass) {
    // Each local name is kept apart from the variables, which the function's parameters and the
    // table at file level would otherwise shadow or clash with.
    localNames_.clear();
    for (const char* base : {"table", "input", "outcome", "at", "digit"}) {
        // With FunctionName "decide", this gives decideTables for "table" and decideInput for
        // "input".
        std::string name = std::string(FunctionName) + static_cast<char>(std::toupper(*base)) +
                           (base + 1) + (std::string_view(base) == "table" ? "s" : "");
        const auto clashes = [this](const std::string& candidate) {
            return language_.IsReserved(candidate) ||
                   std::any_of(rules_.conditions.begin(), rules_.conditions.end(),
                               [&candidate](const RuleSet::Condition& condition) {
                                   return condition.variable == candidate;
                               });
        };
        // Each longer name is tested again, so with variables decideInput and decideInput_ the
        // local becomes decideInput__.
        while (clashes(name)) {
            name += '_';
        }
        localNames_.emplace_back(base, name);
    }
    const int width = DigitsFor(rules_.outcomes.size());
    // An outcome's digits are never split between two rows; the minimum of 1 keeps OutcomeTable's
    // loop advancing when width exceeds tablePart.
    const std::size_t entries =
        std::max<std::size_t>(1, language_.tablePart / static_cast<std::size_t>(width));
    localNames_.emplace_back("entries", std::to_string(entries));
    localNames_.emplace_back("width", std::to_string(width));

    // One step per input, taken row by row in OutcomeTable, and one per outcome, taken in
    // OutcomeSwitch.
    work_.emplace(progress_, outcomes.size() + rules_.outcomes.size());
    OpenFile(tableName, className, isPublicClass);
    const int level = language_.functionIndent;
    if (!language_.tableInFunction) {
        OutcomeTable(outcomes, width, entries, level);
        Line(0, "");
    }
    Line(level, Substitute(Substitute(language_.functionOpen, "name", FunctionName), "params",
                           Parameters()));
    if (language_.tableInFunction) {
        OutcomeTable(outcomes, width, entries, level + 1);
    }
    Line(level + 1, WithLocalNames(language_.inputStart));
    // The form receives the variable but no bit number, so a condition's place in the input
    // follows from the order of these lines.
    for (const RuleSet::Condition& condition : rules_.conditions) {
        Line(level + 1, Substitute(WithLocalNames(language_.inputBit), "var", condition.variable));
    }
    for (const std::string& line : language_.lookup) {
        Line(level + 1, WithLocalNames(line));
    }
    OutcomeSwitch(outcomes, level + 1);
    if (!language_.functionClose.empty()) {
        Line(level, language_.functionClose);
    }
    CloseFile();
}

void CodeWriter::OutcomeTable(const std::vector<std::uint32_t>& outcomes, int width,
                              std::size_t entries, int level) {
    Line(level, WithLocalNames(language_.tableOpen));
    // The marker byte finds the text's place once, so each row needs only one replacement. The
    // form must contain {text}: otherwise textAt is npos and replace throws.
    const std::string item = Substitute(language_.tableItem, "text", "\x01");
    const std::size_t textAt = item.find('\x01');
    std::string text;
    for (std::size_t first = 0; first < outcomes.size(); first += entries) {
        text.clear();
        // The last row may be short: 1000 inputs at 300 entries a row leave 100 for the fourth.
        for (std::size_t input = first; input < std::min(outcomes.size(), first + entries);
             ++input) {
            // The highest digit goes first, padded with zeros to width: at width 2, outcome 26
            // becomes 1a and outcome 5 becomes 05.
            for (int digit = width - 1; digit >= 0; --digit) {
                text += HexDigits[(outcomes[input] >> (4 * digit)) & 0xF];
            }
        }
        Utf8Line(level + 1, std::string(item).replace(textAt, 1, text));
        work_->Advance(std::min(outcomes.size(), first + entries) - first);
    }
    Line(level, language_.tableClose);
}

void CodeWriter::OutcomeSwitch(const std::vector<std::uint32_t>& outcomes, int level) {
    // Outcomes that no input reaches get no case. Every entry must be below
    // rules_.outcomes.size(), as it indexes this vector unchecked.
    std::vector<bool> used(rules_.outcomes.size());
    for (const std::uint32_t outcome : outcomes) {
        used[outcome] = true;
    }
    const int caseLevel = language_.switchOpen.empty() ? level : level + 1;
    if (!language_.switchOpen.empty()) {
        Line(level, WithLocalNames(language_.switchOpen));
    }
    bool first = true;
    for (std::size_t outcome = 0; outcome < used.size(); ++outcome) {
        // Counted before the skip, so that unused outcomes also use up their announced step.
        work_->Advance();
        if (!used[outcome]) {
            continue;
        }
        // A language may open its later cases differently from the first, as a chain of if and
        // else-if needs; an empty caseNextOpen means that all use caseOpen.
        const std::string& open =
            first || language_.caseNextOpen.empty() ? language_.caseOpen : language_.caseNextOpen;
        first = false;
        Line(caseLevel, Substitute(WithLocalNames(open), "n", std::to_string(outcome)));
        Leaf(static_cast<std::uint32_t>(outcome), caseLevel + 1);
        if (!language_.caseBreak.empty()) {
            Line(caseLevel + 1, language_.caseBreak);
        }
        if (!language_.caseClose.empty()) {
            Line(caseLevel, language_.caseClose);
        }
    }
    if (!language_.switchClose.empty()) {
        Line(level, language_.switchClose);
    }
}

} // namespace verilune
