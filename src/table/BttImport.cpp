// The import of a Corvale plan file: condition lines, action lines and table lines, after a
// first line that is never read.
#include "FormDecisionTable.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FormActions.h"
#include "FormConditions.h"
#include "TableFileReading.h"
#include "units/StringList.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

struct PlanFileContent {
    TextList conditions;
    TextList actions;
    StringList tableRows;
};

bool StartsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// A record line is its prefix, one unread character, the payload and one unread character.
std::string_view Payload(std::string_view line) {
    return Copy(line, 4, static_cast<long long>(line.size()) - 4);
}

PlanFileContent ReadPlanFile(const std::string& path) {
    StringList lines;
    lines.LoadFromFile(path);
    PlanFileContent content;
    int i = 1;
    // Each block starts where the one before it ended; the end of the file ends every block.
    const auto readBlock = [&](std::string_view prefix, const auto& add) {
        for (; i < lines.Count() && StartsWith(lines[i], prefix); ++i) {
            add(Payload(lines[i]));
        }
    };
    readBlock("CO", [&](std::string_view payload) { content.conditions.Append(payload); });
    readBlock("AC", [&](std::string_view payload) { content.actions.Append(payload); });
    readBlock("TB", [&](std::string_view payload) { content.tableRows.Add(payload); });
    return content;
}

// Where the table lines' cells fall: their longest payload by the number of lines.
table_file::RowsExtent ExtentOf(const StringList& rows) {
    table_file::RowsExtent extent;
    for (int r = 0; r < rows.Count(); ++r) {
        extent.Add(static_cast<std::uint64_t>(r), rows[r].size());
    }
    return extent;
}

} // namespace

void TfrmDecisionTable::ImportBttFile(const std::string& fileName) {
    PlanFileContent content = ReadPlanFile(fileName);

    const int conditions = CountNonBlankLines(content.conditions);
    CheckConditionCount(conditions);
    const table_file::RowsExtent extent = ExtentOf(content.tableRows);
    table_file::CheckExtentFits(std::uint64_t{1} << conditions,
                                static_cast<std::uint64_t>(content.actions.Count()), extent);

    frmConditions_.mmoConditions = std::move(content.conditions);
    mmoConditions2.SetText(frmConditions_.mmoConditions.Text());
    frmActions_.mmoActionDescs = std::move(content.actions);
    mmoActions2.SetText(frmActions_.mmoActionDescs.Text());
    BuildConditionMatrix(sgrConditions);
    // The action matrix keeps the cells no table line gives, as resizing always does.
    sgrActions.SetSize(sgrConditions.ColCount(), mmoActions2.Count());
    table_file::RowFiller filler(sgrActions, extent);
    for (int r = 0; r < content.tableRows.Count(); ++r) {
        filler.Fill(r, content.tableRows[r]);
    }
    Modified = true;
}

} // namespace verilune
