#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "XmlReader.h"
#include "table/exchange/ImportedTable.h"

namespace verilune {

// One decision table of a DMN model as read: the table, its hit policy, or the first thing in it
// that Verilune cannot hold.
struct DmnTableRead {
    ImportedTable table;
    std::string hitPolicy = "UNIQUE";
    std::string refusal; // empty when the table can be imported
};

// Reads a DMN model's elements as the XML reader hands them: the names of all its decision
// tables, and the one at index chosen in full. The chosen table's refusal is kept, not raised,
// so that a file of several tables can still offer the others; what makes the whole file
// unreadable (a root that is not a DMN definitions element) is an Error.
class DmnModelReader : public XmlEvents {
public:
    explicit DmnModelReader(std::size_t chosen);
    ~DmnModelReader() override;
    DmnModelReader(const DmnModelReader&) = delete;
    DmnModelReader& operator=(const DmnModelReader&) = delete;

    void StartElement(std::string_view name, const char* const* attributes) override;
    void EndElement(std::string_view name) override;
    void Characters(std::string_view text) override;

    // The names of the decision tables in file order: their decision's (or other owner's) name,
    // else its id; Windows-1252.
    const std::vector<std::string>& Names() const { return names_; }
    // The chosen table; only once the whole file has been read.
    DmnTableRead TakeChosen();
    bool FoundChosen() const { return names_.size() > chosen_; }

private:
    enum class Kind {
        Other,
        DecisionTable,
        Input,
        InputExpression,
        Output,
        Rule,
        InputEntry,
        OutputEntry,
        Text
    };
    Kind KindOf(std::string_view local) const;
    void StartChosen(Kind kind, const char* const* attributes);
    void EndChosen(Kind kind);

    class TableBuilder;
    std::size_t chosen_;
    std::string namespace_; // the DMN namespace of the root, once read
    std::vector<Kind> open_;
    std::vector<std::string> owners_; // the name of each open element, empty where it has none
    std::vector<std::string> names_;
    bool inChosen_ = false;
    std::string text_; // the open text element's characters, while it is one of the chosen's
    bool capturing_ = false;
    std::unique_ptr<TableBuilder> builder_;
};

} // namespace verilune
