// The table file: a tagged text with one element per line, each matrix row one line of
// one-character cells.
#include "FormDecisionTable.h"

#include <algorithm>
#include <string_view>

#include "FormActions.h"
#include "FormConditions.h"
#include "units/AtomicFile.h"
#include "units/Error.h"
#include "units/StringList.h"
#include "units/UnitXMLFunctions.h"

namespace verilune {

namespace {

// Writes the file line by line straight to disk, so a table of a million rules costs one row
// line of memory rather than the whole file.
class TableFileWriter {
public:
    explicit TableFileWriter(const std::string& path) : file_(path) {}

    void OpenTag(std::string_view name) { Tagged("<", name, ">\r\n"); }
    void CloseTag(std::string_view name) { Tagged("</", name, ">\r\n"); }

    void List(std::string_view block, std::string_view item, const TextList& list) {
        OpenTag(block);
        for (const std::string& line : list.Lines()) {
            Element(item, line);
        }
        CloseTag(block);
    }

    void Grid(std::string_view block, std::string_view item, const StringGrid& grid) {
        OpenTag(block);
        std::string row;
        row.reserve(static_cast<std::size_t>(grid.ColCount()));
        for (int r = 0; r < grid.RowCount(); ++r) {
            row.clear();
            for (int c = 0; c < grid.ColCount(); ++c) {
                if (const char byte = grid.CellByte(c, r)) {
                    row.push_back(byte);
                } else {
                    row += grid.Cell(c, r);
                }
            }
            Element(item, row);
        }
        CloseTag(block);
    }

    void Commit() { file_.Commit(); }

private:
    void Tagged(std::string_view before, std::string_view name, std::string_view after) {
        file_.Write(before);
        file_.Write(name);
        file_.Write(after);
    }
    void Element(std::string_view name, std::string_view content) {
        Tagged("<", name, ">");
        file_.Write(content);
        CloseTag(name);
    }

    AtomicFile file_;
};

// Everything the reader takes from a file, gathered before the document is touched.
struct TableFileContent {
    TextList conditions;
    TextList variables;
    TextList actions;
    TextList statements;
    StringList decisionRows; // one value per non-empty line of the block, in order
    StringList actionRows;
};

StringList LinesOfFile(const std::string& path) {
    StringList lines;
    lines.LoadFromFile(path);
    return lines;
}

// Empty lines are skipped; every other line gives the text between its item tags, which may be
// empty.
StringList ItemValues(const StringList& block, std::string_view itemName) {
    StringList values;
    for (int i = 0; i < block.Count(); ++i) {
        if (!block[i].empty()) {
            values.Add(ExtractTagValue(block[i], itemName));
        }
    }
    return values;
}

TextList ListOf(const StringList& values) {
    TextList list;
    for (int i = 0; i < values.Count(); ++i) {
        list.Append(values[i]);
    }
    return list;
}

TableFileContent ReadTableFile(const std::string& path) {
    // The file's own lines are released as soon as the table block is out of them.
    const StringList table = ExtractTagBlock(LinesOfFile(path), "<DecisionTable>");
    const auto values = [&table](std::string_view block, std::string_view item) {
        return ItemValues(ExtractTagBlock(table, block), item);
    };
    TableFileContent content;
    content.conditions = ListOf(values("ConditionList", "ConditionItem"));
    content.variables = ListOf(values("ConditionVars", "ConditionVar"));
    content.actions = ListOf(values("ActionList", "ActionItem"));
    content.statements = ListOf(values("ActionStatements", "ActionStatement"));
    content.decisionRows = values("DecisionGrid", "DecisionRow");
    content.actionRows = values("ActionGrid", "ActionRow");
    return content;
}

std::uint64_t LongestOf(const StringList& lines, int count) {
    std::size_t longest = 0;
    for (int i = 0; i < std::min(count, lines.Count()); ++i) {
        longest = std::max(longest, lines[i].size());
    }
    return longest;
}

// The stored area the rows fill: their longest length by the index after the last row that
// holds a character.
struct RowsExtent {
    std::uint64_t cols = 0;
    std::uint64_t rows = 0;
};

RowsExtent ExtentOf(const StringList& rows) {
    RowsExtent extent;
    for (int r = 0; r < rows.Count(); ++r) {
        if (!rows[r].empty()) {
            extent.cols = std::max<std::uint64_t>(extent.cols, rows[r].size());
            extent.rows = static_cast<std::uint64_t>(r) + 1;
        }
    }
    return extent;
}

} // namespace

void TfrmDecisionTable::CheckConditionCount(int conditions) {
    if (conditions > MaxConditions) {
        throw Error("A decision table can have at most 20 conditions.");
    }
}

void TfrmDecisionTable::CheckRowsFit(std::uint64_t colCount, std::uint64_t rowCount,
                                     const StringList& rows) {
    const RowsExtent extent = ExtentOf(rows);
    const std::uint64_t cols = std::max({colCount, extent.cols, std::uint64_t{1}});
    const std::uint64_t rowsNeeded = std::max({rowCount, extent.rows, std::uint64_t{1}});
    // Each factor is checked alone first, so that the product cannot overflow.
    if (cols > StringGrid::MaxCells || rowsNeeded > StringGrid::MaxCells ||
        cols * rowsNeeded > StringGrid::MaxCells) {
        throw Error("The decision table is too large.");
    }
}

void TfrmDecisionTable::FillRows(StringGrid& matrix, const StringList& rows) {
    // The last row first: the grid then lays out its rows once instead of growing them.
    for (int r = rows.Count() - 1; r >= 0; --r) {
        const std::string_view row = rows[r];
        for (std::size_t k = 0; k < row.size(); ++k) {
            matrix.SetCell(static_cast<int>(k), r, row.substr(k, 1));
        }
    }
}

void TfrmDecisionTable::SaveTable(const std::string& fileName) {
    TableFileWriter writer(fileName);
    writer.OpenTag("DecisionTable");
    writer.List("ConditionList", "ConditionItem", mmoConditions2);
    writer.List("ConditionVars", "ConditionVar", frmConditions_.mmoCondVars);
    writer.List("ActionList", "ActionItem", mmoActions2);
    writer.List("ActionStatements", "ActionStatement", frmActions_.mmoActionStatements);
    writer.Grid("DecisionGrid", "DecisionRow", sgrConditions);
    writer.Grid("ActionGrid", "ActionRow", sgrActions);
    writer.CloseTag("DecisionTable");
    writer.Commit();
    Modified = false;
}

void TfrmDecisionTable::LoadTable(const std::string& fileName) {
    TableFileContent content = ReadTableFile(fileName);

    const int conditions = content.conditions.Count();
    CheckConditionCount(conditions);
    const int conditionRows = std::max(conditions, 1);
    // A table whose rules were deleted or merged comes back with exactly its rules. Rows past
    // the row count are kept out of sight, so they do not widen the table either.
    const std::uint64_t longestRow = LongestOf(content.decisionRows, conditionRows);
    const std::uint64_t ruleCount = longestRow > 0 ? longestRow : std::uint64_t{1} << conditionRows;
    const int actionRows = content.actions.Count();
    CheckRowsFit(ruleCount, static_cast<std::uint64_t>(conditionRows), content.decisionRows);
    CheckRowsFit(ruleCount, static_cast<std::uint64_t>(actionRows), content.actionRows);

    mmoConditions2 = std::move(content.conditions);
    frmConditions_.mmoCondVars = std::move(content.variables);
    mmoActions2 = std::move(content.actions);
    frmActions_.mmoActionStatements = std::move(content.statements);
    // No cell of the table that was open before may show through a shorter file.
    sgrConditions.EraseValues();
    sgrActions.EraseValues();
    sgrConditions.SetSize(static_cast<int>(ruleCount), conditionRows);
    FillRows(sgrConditions, content.decisionRows);
    sgrActions.SetSize(sgrConditions.ColCount(), actionRows);
    FillRows(sgrActions, content.actionRows);
    Modified = false;
}

} // namespace verilune
