// Any bytes imported as a CSV file (first byte even) or a DMN model (odd): a refusal is an Error,
// and an accepted table holds only what a table can (cells Y, N, "-" and X, x, "-", texts of one
// line, no more than 20 conditions); a CSV table written out again reads back the same.
#include "FuzzSupport.h"
#include "codegen/dmn/DmnImport.h"
#include "table/exchange/CsvTable.h"
#include "units/Error.h"

using namespace verilune;
using namespace verilune::fuzz;

namespace {

void RequireHoldable(const ImportedTable& table) {
    const auto conditions = static_cast<std::size_t>(table.conditions.Count());
    const auto actions = static_cast<std::size_t>(table.actions.Count());
    const auto rules = static_cast<std::size_t>(table.rules);
    Require(conditions <= 20 && rules <= ImportedTable::MaxRules, "a table's size");
    Require(table.conditionCells.size() == rules * conditions &&
                table.actionCells.size() == rules * actions,
            "a cell per rule and row");
    Require(table.conditionCells.find_first_not_of("YN-") == std::string::npos,
            "condition cells Y, N or -");
    Require(table.actionCells.find_first_not_of("Xx-") == std::string::npos,
            "action cells X, x or -");
    Require(table.variables.Count() == table.conditions.Count() &&
                table.statements.Count() == table.actions.Count(),
            "a variable per condition and a statement per action");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile input("verilune-fuzz-exchange");
    static const ScratchFile output("verilune-fuzz-exchange-out");
    if (size == 0) {
        return 0;
    }
    const bool csv = data[0] % 2 == 0;
    const std::string& path = input.Write(data + 1, size - 1);
    const UnsharedFileCalls calls;
    try {
        if (!csv) {
            const auto imported = ReadDmnFile(
                path, [](const std::vector<std::string>&) { return std::size_t{1}; }, calls);
            if (imported) {
                RequireHoldable(imported->table);
            }
            return 0;
        }
        ImportedTable table = ReadCsvFile(path, calls);
        RequireHoldable(table);
        Document document;
        PutImportedTable(std::move(table), document.table, document.conditions, document.actions);
        const std::string before = Snapshot(document);
        ExportCsv(document.table, output.Path());
        Document again;
        PutImportedTable(ReadCsvFile(output.Path(), calls), again.table, again.conditions,
                         again.actions);
        Require(Snapshot(again) == before, "a CSV table written out reads back the same");
    } catch (const Error&) {
    }
    return 0;
}
