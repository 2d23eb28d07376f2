// The import of a Corvale plan file: condition lines, action lines and table lines, after a
// first line that is never read.
#include "PlanFile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FormActions.h"
#include "FormConditions.h"
#include "FormDecisionTable.h"
#include "TableFileReading.h"
#include "units/Error.h"
#include "units/StringList.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

bool StartsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// A record line is its prefix, one unread character, the payload and one unread character.
std::string_view Payload(std::string_view line) {
    return Copy(line, 4, static_cast<long long>(line.size()) - 4);
}

// Where the table lines' cells fall: their longest payload by the number of lines.
table_file::RowsExtent ExtentOf(const std::vector<std::string>& rows) {
    table_file::RowsExtent extent;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        extent.Add(static_cast<std::uint64_t>(r), rows[r].size());
    }
    return extent;
}

} // namespace

PlanFile ReadBttFile(const std::string& fileName) {
    StringList lines;
    lines.LoadFromFile(fileName);
    // An empty file, or one of a single line, asks for line 1 past its end.
    if (lines.Count() < 2) {
        ThrowListIndexError(1);
    }
    PlanFile plan;
    int i = 1;
    // Each block starts where the one before it ended; the end of the file ends every block.
    const auto readBlock = [&](std::string_view prefix, const auto& add) {
        for (; i < lines.Count() && StartsWith(lines[i], prefix); ++i) {
            add(Payload(lines[i]));
        }
    };
    readBlock("CO", [&](std::string_view payload) { plan.conditions.Append(payload); });
    readBlock("AC", [&](std::string_view payload) { plan.actions.Append(payload); });
    readBlock("TB", [&](std::string_view payload) { plan.tableRows.emplace_back(payload); });
    // A file without a single record line is no plan file (a picture, a table file chosen by
    // mistake), refused as Open refuses a file without table tags.
    if (i == 1) {
        throw Error("Cannot open file " + fileName);
    }

    const int conditions = TfrmDecisionTable::ConditionCount(plan.conditions);
    table_file::CheckExtentFits(std::uint64_t{1} << conditions,
                                static_cast<std::uint64_t>(plan.actions.Count()),
                                ExtentOf(plan.tableRows));
    return plan;
}

void TfrmDecisionTable::ImportBttFile(const std::string& fileName) {
    ImportPlan(ReadBttFile(fileName), *this, frmConditions_, frmActions_);
}

void ImportPlan(PlanFile plan, TfrmDecisionTable& table, TfrmConditions& conditions,
                TfrmActions& actions) {
    // The grids may hold values from before, which count against their budget too. The table
    // lines' cells may lie past the size; ReadBttFile has kept their extent within the budget.
    const int conditionCount = TfrmDecisionTable::ConditionCount(plan.conditions);
    const table_file::RowsExtent extent = ExtentOf(plan.tableRows);
    const auto atLeast = [](int count, std::uint64_t extentCount) {
        return static_cast<int>(std::max(static_cast<std::uint64_t>(count), extentCount));
    };
    table.sgrConditions.CheckSize(1 << conditionCount, conditionCount);
    table.sgrActions.CheckSize(atLeast(1 << conditionCount, extent.cols),
                               atLeast(plan.actions.Count(), extent.rows));

    conditions.mmoConditions = std::move(plan.conditions);
    table.mmoConditions2.SetText(conditions.mmoConditions.Text());
    actions.mmoActionDescs = std::move(plan.actions);
    table.mmoActions2.SetText(actions.mmoActionDescs.Text());
    table.BuildConditionMatrix(table.sgrConditions);
    // The action matrix keeps the cells no table line gives, as resizing always does.
    table.sgrActions.SetSize(table.sgrConditions.ColCount(), table.mmoActions2.Count());
    table_file::RowFiller filler(table.sgrActions, extent);
    for (std::size_t r = 0; r < plan.tableRows.size(); ++r) {
        filler.Fill(static_cast<int>(r), plan.tableRows[r]);
    }
    table.MarkChanged();
}

} // namespace verilune
