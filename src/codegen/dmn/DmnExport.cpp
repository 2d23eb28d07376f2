/*
 * Writes a decision table as a DMN XML document, to a sink or to a file. The work has two stages:
 * Prepare runs the checks and gathers names, labels, rules and the hit policy into a DmnModel,
 * throwing an Error on a table it refuses; WriteModel then streams that model through XmlOut,
 * which escapes text and hands it on in large pieces. Because Prepare finishes before the first
 * piece is written, a refused table produces no output at all.
 */
#include "DmnExport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "DmnNames.h"
#include "codegen/CodeGenerator.h"
#include "codegen/Evaluation.h"
#include "codegen/RuleSet.h"
#include "units/AtomicFile.h"
#include "units/CountedWork.h"
#include "units/Error.h"
#include "units/UnitFileFunctions.h"
#include "units/Windows1252.h"

namespace verilune {

namespace {

constexpr const char* StatementsNote =
    "Exported from Verilune. Each output is an action of the table, true where a rule takes it. "
    "The actions' statements are not part of this model and were left out.";

// Handed on once this much has gathered: large pieces for the file, little memory held.
constexpr std::size_t FlushSize = std::size_t{1} << 16;

// Gathers output in a buffer and passes it to the sink. It keeps a reference to the sink, which
// must outlive it, and its destructor writes nothing, so the writer has to call Flush at the end
// or lose the last piece.
class XmlOut {
public:
    explicit XmlOut(const DmnSink& sink) : sink_(sink) {}
    ~XmlOut() = default;
    XmlOut(const XmlOut&) = delete;
    XmlOut& operator=(const XmlOut&) = delete;

    XmlOut& Raw(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= FlushSize) {
            Flush();
        }
        return *this;
    }
    // Text of the table, already UTF-8, escaped for an element's content or an attribute.
    XmlOut& Text(std::string_view text) {
        // Working byte by byte is enough for UTF-8: the bytes of a multi-byte character are all
        // 0x80 or above and cannot be taken for one of the ASCII characters escaped here.
        for (const char c : text) {
            switch (c) {
            case '&':
                buffer_.append("&amp;");
                break;
            case '<':
                buffer_.append("&lt;");
                break;
            case '>':
                buffer_.append("&gt;");
                break;
            case '"':
                buffer_.append("&quot;");
                break;
            case '\t':
                buffer_.append("&#9;"); // an attribute's tab would be read back as a space
                break;
            default:
                buffer_.push_back(c);
            }
        }
        return *this;
    }
    // Only the value is escaped, so the name must be a plain XML name. The caller has an element's
    // start tag open and closes it with Raw.
    XmlOut& Attribute(std::string_view name, std::string_view value) {
        return Raw(" ").Raw(name).Raw("=\"").Text(value).Raw("\"");
    }
    void Flush() {
        // The sink sees a view of the buffer that is valid during the call alone, since the buffer
        // is cleared and refilled afterwards.
        sink_(buffer_);
        buffer_.clear();
    }

private:
    const DmnSink& sink_;
    std::string buffer_;
};

// A text of the table as UTF-8; XML cannot carry a control character other than the tab.
std::string Utf8Text(const std::string& text, const char* kind, std::size_t line,
                     const std::string& description) {
    // The cast matters where char is signed: an accented letter such as 0xE9 would otherwise be
    // negative, compare below 0x20 and be refused as a control character.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            throw Error("The " + std::string(kind) + " line " + std::to_string(line + 1) + " (\"" +
                        description +
                        "\") holds a control character, which a DMN file cannot "
                        "carry.");
        }
    }
    return Utf8FromCp1252(text);
}

// True when two rules match a common input. Evaluated as if every rule took actions of its own,
// the evaluation's first disagreement is the first overlap.
bool RulesOverlap(const RuleSet& rules) {
    // Works on a copy, because the real outcome numbers are still needed as indices into outcomes
    // when the rules are written. The numbers start at 1, as 0 stands for an input that no rule
    // covers. Rules matching 0- and -0 both take input 00, with outcomes 1 and 2, and so count as
    // overlapping even if their actions are the same.
    RuleSet apart = rules;
    for (std::size_t index = 0; index < apart.rules.size(); ++index) {
        apart.rules[index].outcome = static_cast<std::uint32_t>(index + 1);
    }
    return Evaluate(apart).ambiguity.has_value();
}

// What the export writes, every check passed.
struct DmnModel {
    std::string name;
    RuleSet rules;
    const char* hitPolicy = "UNIQUE";
    std::vector<std::string> inputLabels;
    std::vector<std::string> inputExpressions;
    std::vector<std::string> outputLabels;
    std::vector<std::string> outputNames;
};

// Throws an Error at the first check that fails, so a returned model is ready to be written. The
// statements are read as Dropped, which lets a marked action have none.
DmnModel Prepare(const TfrmDecisionTable& table, const std::string& tableFileName) {
    DmnModel model;
    model.rules = ReadRuleSet(table, FeelLanguage(), Statements::Dropped);
    if (model.rules.actions.empty()) {
        throw Error("A table without actions cannot be exported to DMN: a decision table has at "
                    "least one output.");
    }
    // The order matters: a table whose overlapping rules take different actions is refused here,
    // so any overlap found next is between rules that agree, which is what the hit policy ANY
    // requires.
    EvaluateUnambiguous(table, model.rules);
    if (RulesOverlap(model.rules)) {
        model.hitPolicy = "ANY";
    }
    const std::string stem = Stem(tableFileName);
    // A stem that already is valid UTF-8 is kept as it stands; converting it again would garble
    // its non-ASCII characters.
    model.name = stem.empty() ? "DecisionTable" : IsUtf8(stem) ? stem : Utf8FromCp1252(stem);
    for (std::size_t i = 0; i < model.rules.conditions.size(); ++i) {
        const RuleSet::Condition& condition = model.rules.conditions[i];
        model.inputLabels.push_back(
            Utf8Text(condition.description, "condition", i, condition.description));
        model.inputExpressions.push_back(condition.variable); // a FEEL name: ASCII
    }
    OutputNames names;
    for (std::size_t i = 0; i < model.rules.actions.size(); ++i) {
        const RuleSet::Action& action = model.rules.actions[i];
        model.outputLabels.push_back(Utf8Text(action.description, "action", i, action.description));
        model.outputNames.push_back(names.Make(action.description, static_cast<int>(i)));
    }
    return model;
}

// Writes the columns in the order inputs, outputs, annotation. WriteRules has to give each rule
// its entries in the same order and number, since DMN matches entries to columns by position.
void WriteClauses(XmlOut& out, const DmnModel& model) {
    for (std::size_t i = 0; i < model.inputLabels.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        out.Raw("      <input").Attribute("id", "input_" + number);
        out.Attribute("label", model.inputLabels[i]).Raw(">\n");
        out.Raw("        <inputExpression").Attribute("id", "inputExpression_" + number);
        out.Attribute("typeRef", "boolean").Raw(">\n");
        out.Raw("          <text>").Text(model.inputExpressions[i]).Raw("</text>\n");
        out.Raw("        </inputExpression>\n      </input>\n");
    }
    for (std::size_t i = 0; i < model.outputLabels.size(); ++i) {
        out.Raw("      <output").Attribute("id", "output_" + std::to_string(i + 1));
        out.Attribute("label", model.outputLabels[i]).Attribute("name", model.outputNames[i]);
        out.Attribute("typeRef", "boolean").Raw(" />\n");
    }
    out.Raw("      <annotation name=\"Verilune rule\" />\n");
}

// Unlike the columns, whose ids count from 1, rules are numbered from 0, in the id as well as in
// the annotation.
void WriteRules(XmlOut& out, const DmnModel& model, CountedWork& work) {
    const RuleSet& rules = model.rules;
    std::vector<char> marked(rules.actions.size());
    for (std::size_t index = 0; index < rules.rules.size(); ++index) {
        const RuleSet::Rule& rule = rules.rules[index];
        const std::string number = std::to_string(index);
        out.Raw("      <rule id=\"rule_").Raw(number).Raw("\">\n");
        for (int condition = 0; condition < rules.ConditionCount(); ++condition) {
            const std::uint32_t bit = rules.Bit(condition);
            // A set value bit means the condition does not hold. With 3 conditions, care 6 and
            // value 2, the bits 4, 2 and 1 give true, false and "-".
            const char* entry = (rule.care & bit) == 0    ? "-"
                                : (rule.value & bit) != 0 ? "false"
                                                          : "true";
            out.Raw("        <inputEntry><text>").Raw(entry).Raw("</text></inputEntry>\n");
        }
        // The flags are reused from rule to rule, so the marks of the rule before must be removed
        // first. They turn the outcome's list of action indices into one entry per output, true or
        // false.
        std::fill(marked.begin(), marked.end(), 0);
        for (const int action : rules.outcomes[rule.outcome]) {
            marked[static_cast<std::size_t>(action)] = 1;
        }
        for (const char isMarked : marked) {
            out.Raw(isMarked != 0 ? "        <outputEntry><text>true</text></outputEntry>\n"
                                  : "        <outputEntry><text>false</text></outputEntry>\n");
        }
        out.Raw("        <annotationEntry><text>").Raw(number).Raw("</text></annotationEntry>\n");
        out.Raw("      </rule>\n");
        work.Advance();
    }
}

// Each rule is a step of the work.
void WriteModel(const DmnModel& model, const DmnSink& sink, WorkProgress& progress) {
    CountedWork work(progress, model.rules.rules.size());
    XmlOut out(sink);
    out.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<definitions");
    out.Attribute("xmlns", DmnNamespace13).Attribute("id", "definitions");
    out.Attribute("name", model.name).Attribute("namespace", ModelNamespace(model.name));
    out.Attribute("exporter", "Verilune").Raw(">\n");
    out.Raw("  <decision").Attribute("id", "decision").Attribute("name", model.name).Raw(">\n");
    out.Raw("    <description>").Text(StatementsNote).Raw("</description>\n");
    out.Raw("    <decisionTable").Attribute("id", "decisionTable");
    out.Attribute("hitPolicy", model.hitPolicy).Raw(">\n");
    WriteClauses(out, model);
    WriteRules(out, model, work);
    out.Raw("    </decisionTable>\n  </decision>\n</definitions>\n");
    // Sends what is left below FlushSize; a small table reaches the sink here for the first time.
    out.Flush();
    work.Finish();
}

} // namespace

// Prepare runs as an argument, so it has finished, or thrown, before the sink is called.
void WriteDmn(const TfrmDecisionTable& table, const std::string& tableFileName,
              const DmnSink& sink) {
    UnwatchedWork unwatched;
    WriteModel(Prepare(table, tableFileName), sink, unwatched);
}

// The model is dropped; a refusal reaches the caller as the Error that Prepare throws.
void CheckDmnExport(const TfrmDecisionTable& table, const std::string& tableFileName) {
    Prepare(table, tableFileName);
}

void ExportDmn(const TfrmDecisionTable& table, const std::string& tableFileName,
               const std::string& outPath) {
    UnwatchedWork unwatched;
    ExportDmn(table, tableFileName, outPath, unwatched);
}

void ExportDmn(const TfrmDecisionTable& table, const std::string& tableFileName,
               const std::string& outPath, WorkProgress& progress) {
    // Checked in full before the file is opened: a refused table leaves no file behind.
    const DmnModel model = Prepare(table, tableFileName);
    // The lambda becomes a DmnSink that lives until WriteModel returns, as long as XmlOut refers
    // to it. An exception on the way, a requested stop among them, skips the Commit below.
    AtomicFile file(outPath);
    WriteModel(
        model, [&file](std::string_view piece) { file.Write(piece); }, progress);
    file.Commit();
}

} // namespace verilune
