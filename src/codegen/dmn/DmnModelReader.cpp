/*
 * Picks one decision table out of a DMN model while the XML is parsed, and lists the names of all
 * its tables. StartElement gives each element a kind that depends on its parent and keeps the open
 * kinds on a stack; Characters collects text, and EndElement hands the finished text to the
 * TableBuilder of the chosen table. The builder records its first refusal instead of throwing, so
 * the scan goes on to collect the remaining names, and a fault in this table does not matter if
 * the user then chooses another.
 */
#include "DmnModelReader.h"

#include <algorithm>
#include <cstring>

#include "units/Error.h"
#include "units/StringGrid.h"
#include "units/Windows1252.h"

namespace verilune {

namespace {

// The namespaces of DMN 1.1, 1.2, 1.3 and 1.4.
constexpr const char* DmnNamespaces[] = {
    "http://www.omg.org/spec/DMN/20151101/dmn.xsd", "http://www.omg.org/spec/DMN/20180521/MODEL/",
    "https://www.omg.org/spec/DMN/20191111/MODEL/", "https://www.omg.org/spec/DMN/20211108/MODEL/"};

// No entry, label or expression Verilune can hold is longer; a longer text is kept this long.
constexpr std::size_t LongestText = std::size_t{1} << 16;

// Both parts are views into the name that was split and are valid no longer than it is.
struct SplitName {
    std::string_view space;
    std::string_view local;
};

// A name without a separator belongs to no namespace: its space is empty and the whole name is
// local.
SplitName Split(std::string_view name) {
    const auto separator = name.find(XmlNamespaceSeparator);
    if (separator == std::string_view::npos) {
        return {{}, name};
    }
    return {name.substr(0, separator), name.substr(separator + 1)};
}

// The attributes are a flat list, name, value, name, value, ended by a null pointer. Null is
// returned for a missing attribute, which callers tell apart from one that is present but empty.
const char* AttributeOf(const char* const* attributes, const char* name) {
    for (const char* const* pair = attributes; *pair != nullptr; pair += 2) {
        if (std::strcmp(pair[0], name) == 0) {
            return pair[1];
        }
    }
    return nullptr;
}

std::string Trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// The model's texts are UTF-8 while the messages use Windows-1252, so quoted parts are converted
// here.
std::string Quoted(const std::string& utf8) {
    return "\"" + Cp1252FromUtf8(utf8) + "\"";
}

// "boolean", or a type of FEEL's given with a prefix ("feel:boolean", as DMN 1.1 writes it).
bool IsBoolean(const std::string& typeRef) {
    const auto colon = typeRef.find(':');
    return (colon == std::string::npos ? typeRef : typeRef.substr(colon + 1)) == "boolean";
}

} // namespace

// The chosen table as its elements come; after the first refusal the rest is only passed over.
class DmnModelReader::TableBuilder {
public:
    explicit TableBuilder(const char* hitPolicy) {
        // Without the attribute the policy that DmnTableRead starts with stays, and goes through
        // the same check.
        if (hitPolicy != nullptr) {
            read_.hitPolicy = Trimmed(hitPolicy);
        }
        if (read_.hitPolicy != "UNIQUE" && read_.hitPolicy != "ANY" && read_.hitPolicy != "FIRST") {
            Refuse("The hit policy " + Quoted(read_.hitPolicy) +
                   " is not one Verilune reads: UNIQUE, ANY or FIRST.");
        }
    }

    void Input(const char* label) {
        if (Refused()) {
            return;
        }
        // The 20th input finds 19 in the list and is added; the 21st finds 20 and is refused.
        if (inputs_.size() == 20) {
            Refuse("The decision table has more than 20 inputs; a Verilune table has at most 20 "
                   "conditions.");
            return;
        }
        // Whether there was a label is kept apart from its text: label="" gives an empty
        // description, while a missing label lets Finish use the expression instead.
        inputs_.push_back({label == nullptr ? std::string() : label, {}, label != nullptr});
    }
    // Called for an expression inside an input, so Input has run before and back() exists unless
    // the table was refused. An input that states no type is accepted.
    void InputType(const char* typeRef) {
        if (!Refused() && typeRef != nullptr && !IsBoolean(typeRef)) {
            Refuse("Input " + std::to_string(inputs_.size()) + " (" + Quoted(inputs_.back().label) +
                   ") is of type " + Quoted(typeRef) + "; Verilune reads boolean inputs only.");
        }
    }
    void InputExpression(const std::string& text) {
        if (!Refused()) {
            inputs_.back().expression = Trimmed(text);
        }
    }
    void Output(const char* label, const char* name, const char* typeRef) {
        if (Refused()) {
            return;
        }
        // The name stands in for a missing label; an output with neither gets an empty
        // description.
        const std::string shown = label != nullptr ? label : name != nullptr ? name : "";
        outputs_.push_back(shown);
        if (typeRef != nullptr && !IsBoolean(typeRef)) {
            Refuse("Output " + std::to_string(outputs_.size()) + " (" + Quoted(shown) +
                   ") is of type " + Quoted(typeRef) + "; Verilune reads boolean outputs only.");
        }
    }
    void RuleStart() {
        ruleInputs_.clear();
        ruleOutputs_.clear();
    }
    void InputEntry(const std::string& text) {
        if (Refused()) {
            return;
        }
        const std::string entry = Trimmed(text);
        // The entries read so far give the position of this one, as entries carry no reference to
        // their input. It may lie past the last input; RuleEnd then refuses the rule by its count.
        const std::size_t input = ruleInputs_.size();
        if (entry == "true" || entry == "false" || entry == "-" || entry.empty()) {
            ruleInputs_.push_back(entry == "true" ? 'Y' : entry == "false" ? 'N' : '-');
        } else {
            // rules_ counts the finished rules, so the one being read is rules_ + 1 when counted
            // from 1.
            Refuse("The entry " + Quoted(entry) + " of rule " + std::to_string(rules_ + 1) +
                   " for input " + std::to_string(input + 1) + InputName(input) +
                   " is not true, false, - or empty: Verilune cannot hold a range or other FEEL "
                   "expression.");
        }
    }
    void OutputEntry(const std::string& text) {
        if (Refused()) {
            return;
        }
        const std::string entry = Trimmed(text);
        const std::size_t output = ruleOutputs_.size();
        if (entry == "true" || entry == "false" || entry.empty()) {
            ruleOutputs_.push_back(entry == "true" ? 'X' : '-');
        } else {
            Refuse("The entry " + Quoted(entry) + " of rule " + std::to_string(rules_ + 1) +
                   " for output " + std::to_string(output + 1) +
                   (output < outputs_.size() ? " (" + Quoted(outputs_[output]) + ")" : "") +
                   " is not true, false or empty.");
        }
    }
    // Accepts the rule if it has exactly one entry per column. Its cells are added here and not
    // entry by entry, so an incomplete rule leaves none in the table.
    void RuleEnd() {
        if (Refused()) {
            return;
        }
        const std::string rule = "Rule " + std::to_string(rules_ + 1);
        if (ruleInputs_.size() != inputs_.size()) {
            Refuse(rule + " has " + std::to_string(ruleInputs_.size()) + " input entries for " +
                   std::to_string(inputs_.size()) + " inputs.");
            return;
        }
        if (ruleOutputs_.size() != outputs_.size()) {
            Refuse(rule + " has " + std::to_string(ruleOutputs_.size()) + " output entries for " +
                   std::to_string(outputs_.size()) + " outputs.");
            return;
        }
        ++rules_;
        // A rule counts as many cells as the wider of its two parts, and at least 1: with 3 inputs
        // and 5 outputs, 1000 rules count 5000 cells. The limits are tested as each rule ends,
        // before its cells are appended, and not first in Finish when a huge file would already be
        // in memory.
        const std::uint64_t widest = std::max<std::size_t>({inputs_.size(), outputs_.size(), 1});
        if (rules_ > ImportedTable::MaxRules || rules_ * widest > StringGrid::MaxCells) {
            CheckImportedSize(static_cast<int>(inputs_.size()), static_cast<int>(outputs_.size()),
                              static_cast<long long>(rules_));
        }
        // The cells lie rule after rule without separators: with 2 inputs, the rules Y- and NY
        // give Y-NY.
        read_.table.conditionCells.append(ruleInputs_);
        read_.table.actionCells.append(ruleOutputs_);
    }

    // Moves the result out, so it can be called once. After a refusal the table may be partly
    // filled, and the caller has to look at refusal before using it.
    DmnTableRead Finish() {
        if (Refused()) {
            return std::move(read_);
        }
        for (std::size_t i = 0; i < inputs_.size(); ++i) {
            const Clause& input = inputs_[i];
            const std::string description = input.labelled ? input.label : input.expression;
            // The expression is tested as well as the description, since each becomes a line of
            // its own list. A break inside would shift the lines after it against their columns of
            // cells.
            if (!FitsOneLine(description) || !FitsOneLine(input.expression)) {
                Refuse("Input " + std::to_string(i + 1) +
                       " holds a line break in its label or expression, which a line of the "
                       "table cannot hold.");
                return std::move(read_);
            }
            read_.table.conditions.Append(Cp1252FromUtf8(description));
            read_.table.variables.Append(Cp1252FromUtf8(input.expression));
        }
        for (std::size_t i = 0; i < outputs_.size(); ++i) {
            if (!FitsOneLine(outputs_[i])) {
                Refuse("Output " + std::to_string(i + 1) +
                       " holds a line break in its label, which a line of the table cannot hold.");
                return std::move(read_);
            }
            read_.table.actions.Append(Cp1252FromUtf8(outputs_[i]));
            // One empty statement per action keeps the two lists equally long.
            read_.table.statements.Append("");
        }
        read_.table.rules = static_cast<int>(rules_);
        return std::move(read_);
    }

private:
    struct Clause {
        std::string label;
        std::string expression;
        bool labelled = false;
    };

    bool Refused() const { return !read_.refusal.empty(); }
    void Refuse(const std::string& why) {
        // The first refusal is kept: later ones may be mere consequences of it, and messages name
        // the first place that fails.
        if (!Refused()) {
            read_.refusal = why;
        }
    }
    // Empty for an entry past the last input, which has no name to show.
    std::string InputName(std::size_t input) const {
        if (input >= inputs_.size()) {
            return {};
        }
        const Clause& clause = inputs_[input];
        return " (" + Quoted(clause.labelled ? clause.label : clause.expression) + ")";
    }

    DmnTableRead read_;
    std::vector<Clause> inputs_;
    std::vector<std::string> outputs_;
    std::string ruleInputs_;
    std::string ruleOutputs_;
    // Rules accepted so far; wide enough to be multiplied by the cells per rule without overflow.
    std::uint64_t rules_ = 0;
};

// The tables are counted from 0 in the order of their start tags, the order of the names too.
DmnModelReader::DmnModelReader(std::size_t chosen) : chosen_(chosen) {}

// Defined here, where TableBuilder is a complete type, as deleting one requires.
DmnModelReader::~DmnModelReader() = default;

// Reads the parent from the top of the stack, so it must run before the element itself is pushed.
// Since the kind depends on the parent, a text element under an input's list of allowed values
// stays Other and is not mistaken for the input's expression.
DmnModelReader::Kind DmnModelReader::KindOf(std::string_view local) const {
    const Kind parent = open_.empty() ? Kind::Other : open_.back();
    switch (parent) {
    case Kind::DecisionTable:
        return local == "input"    ? Kind::Input
               : local == "output" ? Kind::Output
               : local == "rule"   ? Kind::Rule
                                   : Kind::Other;
    case Kind::Input:
        return local == "inputExpression" ? Kind::InputExpression : Kind::Other;
    case Kind::Rule:
        return local == "inputEntry"    ? Kind::InputEntry
               : local == "outputEntry" ? Kind::OutputEntry
                                        : Kind::Other;
    case Kind::InputExpression:
    case Kind::InputEntry:
    case Kind::OutputEntry:
        return local == "text" ? Kind::Text : Kind::Other;
    default:
        // A decision table inside another's entries is no table of the model's.
        const bool insideTable =
            std::find(open_.begin(), open_.end(), Kind::DecisionTable) != open_.end();
        return local == "decisionTable" && !insideTable ? Kind::DecisionTable : Kind::Other;
    }
}

void DmnModelReader::StartElement(std::string_view name, const char* const* attributes) {
    const SplitName split = Split(name);
    // The root decides the namespace for the whole file; elements from any other namespace,
    // extensions of an editor for instance, become Other. A wrong root throws at once, as there is
    // no table whose refusal could hold the message.
    if (open_.empty()) {
        const bool dmn = std::any_of(std::begin(DmnNamespaces), std::end(DmnNamespaces),
                                     [&](const char* space) { return split.space == space; });
        if (!dmn || split.local != "definitions") {
            throw Error("The file is not a DMN model: its root element is not the definitions "
                        "element of DMN 1.1, 1.2, 1.3 or 1.4 (in its namespace).");
        }
        namespace_ = std::string(split.space);
    }
    const Kind kind = split.space == namespace_ ? KindOf(split.local) : Kind::Other;
    open_.push_back(kind);
    const char* ownName = split.space == namespace_ ? AttributeOf(attributes, "name") : nullptr;
    // Every element pushes one entry on each stack, an empty name included, so that EndElement can
    // pop both together.
    owners_.emplace_back(ownName == nullptr ? "" : ownName);
    if (kind == Kind::DecisionTable) {
        // Starts past the table's own entry and takes the nearest enclosing element with a name,
        // normally the decision. Failing that the id is shown, and failing that a number: the
        // third table becomes "decision table 3".
        const auto owner = std::find_if(owners_.rbegin() + 1, owners_.rend(),
                                        [](const std::string& n) { return !n.empty(); });
        const char* id = AttributeOf(attributes, "id");
        const std::string shown = owner != owners_.rend() ? *owner
                                  : id != nullptr
                                      ? std::string(id)
                                      : "decision table " + std::to_string(names_.size() + 1);
        names_.push_back(Cp1252FromUtf8(shown));
        // The name was just added, so the table with index 0 is chosen when the list holds 1.
        // Nested tables never get this kind and so cannot switch the flag while the chosen table
        // is open.
        inChosen_ = names_.size() == chosen_ + 1;
        if (inChosen_) {
            builder_ = std::make_unique<TableBuilder>(AttributeOf(attributes, "hitPolicy"));
        }
        return;
    }
    if (inChosen_) {
        StartChosen(kind, attributes);
    }
}

void DmnModelReader::StartChosen(Kind kind, const char* const* attributes) {
    switch (kind) {
    case Kind::Input:
        builder_->Input(AttributeOf(attributes, "label"));
        break;
    case Kind::InputExpression:
        builder_->InputType(AttributeOf(attributes, "typeRef"));
        // Emptied at the enclosing element and not at its text child, so an element without a text
        // child yields an empty string rather than the text of the one before.
        text_.clear();
        break;
    case Kind::Output:
        builder_->Output(AttributeOf(attributes, "label"), AttributeOf(attributes, "name"),
                         AttributeOf(attributes, "typeRef"));
        break;
    case Kind::Rule:
        builder_->RuleStart();
        break;
    case Kind::InputEntry:
    case Kind::OutputEntry:
        text_.clear();
        break;
    case Kind::Text:
        capturing_ = true;
        break;
    default:
        break;
    }
}

void DmnModelReader::EndElement(std::string_view) {
    // The stack, not the name passed in, tells what ends; this relies on start and end calls being
    // balanced.
    const Kind kind = open_.back();
    open_.pop_back();
    owners_.pop_back();
    if (!inChosen_) {
        return;
    }
    EndChosen(kind);
}

// Texts are handed over at the end of the enclosing element, when all their pieces have arrived.
// The end of the table clears the flag, and what follows it in the file no longer reaches the
// builder.
void DmnModelReader::EndChosen(Kind kind) {
    switch (kind) {
    case Kind::DecisionTable:
        inChosen_ = false;
        break;
    case Kind::InputExpression:
        builder_->InputExpression(text_);
        break;
    case Kind::InputEntry:
        builder_->InputEntry(text_);
        break;
    case Kind::OutputEntry:
        builder_->OutputEntry(text_);
        break;
    case Kind::Rule:
        builder_->RuleEnd();
        break;
    case Kind::Text:
        capturing_ = false;
        break;
    default:
        break;
    }
}

void DmnModelReader::Characters(std::string_view text) {
    if (capturing_) {
        // A text may arrive in several pieces, and the limit holds for their sum: with 65000 bytes
        // kept, at most 536 more are taken. The min keeps the unsigned subtraction from going
        // below zero.
        text_.append(text.substr(0, LongestText - std::min(LongestText, text_.size())));
    }
}

// Needs a builder, which exists once the chosen table has been met; ScanFile asks FoundChosen
// first. It empties the builder, so a second call would not give the table again.
DmnTableRead DmnModelReader::TakeChosen() {
    return builder_->Finish();
}

} // namespace verilune
