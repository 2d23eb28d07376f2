/*
 * Streams a decision table as UTF-8 CSV through a writer whose sink passes each piece on to an
 * AtomicFile. The header goes first, then the condition rows, one blank record and the action
 * rows, an order the import depends on to tell conditions from actions. Commit is the last call,
 * so an exception before it leaves the output uncommitted.
 */
#include "CsvTable.h"

#include <vector>

#include "Csv.h"
#include "table/FormDecisionTable.h"
#include "units/AtomicFile.h"
#include "units/CountedWork.h"
#include "units/Windows1252.h"

namespace verilune {

namespace {

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

// Gives an empty field where the second list is shorter than the descriptions.
std::string LineOr(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

// A row per description line: the description, its variable or statement, the row's cells,
// each cell a step of the work.
void WriteRows(CsvWriter& writer, const TextList& descriptions, const TextList& seconds,
               const StringGrid& matrix, int rules, CountedWork& work) {
    const std::vector<std::string> lines = descriptions.Lines();
    const std::vector<std::string> secondLines = seconds.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        writer.Field(Utf8FromCp1252(lines[i]));
        writer.Field(Utf8FromCp1252(LineOr(secondLines, i)));
        for (int rule = 0; rule < rules; ++rule) {
            const char byte = matrix.CellByte(rule, row);
            // An ASCII byte is the same in Windows-1252 and UTF-8 and goes out as it is; a zero
            // byte or one from 0x80 up is written from the whole cell text after conversion.
            if (byte != 0 && static_cast<unsigned char>(byte) < 0x80) {
                writer.Field(std::string_view(&byte, 1));
            } else {
                writer.Field(Utf8FromCp1252(matrix.Cell(rule, row)));
            }
            work.Advance();
        }
        writer.EndRecord();
    }
}

} // namespace

void ExportCsv(const TfrmDecisionTable& table, const std::string& fileName) {
    UnwatchedWork unwatched;
    ExportCsv(table, fileName, unwatched);
}

void ExportCsv(const TfrmDecisionTable& table, const std::string& fileName,
               WorkProgress& progress) {
    const int rules = table.sgrConditions.ColCount();
    // Rules times lines: 4 rules with 3 conditions and 2 actions make 20 steps.
    CountedWork work(progress, static_cast<std::uint64_t>(rules) *
                                   static_cast<std::uint64_t>(table.mmoConditions2.Count() +
                                                              table.mmoActions2.Count()));
    AtomicFile file(fileName);
    file.Write(ByteOrderMark);
    CsvWriter writer([&file](std::string_view piece) { file.Write(piece); });
    writer.Field("Rule");
    writer.Field("");
    for (int rule = 0; rule < rules; ++rule) {
        writer.Field(std::to_string(rule));
    }
    writer.EndRecord();
    WriteRows(writer, table.mmoConditions2, table.ConditionVariables(), table.sgrConditions, rules,
              work);
    // Two leading fields and one per rule, all empty, keep the blank record as wide as the others.
    for (int field = 0; field < rules + 2; ++field) {
        writer.Field("");
    }
    writer.EndRecord();
    WriteRows(writer, table.mmoActions2, table.ActionStatements(), table.sgrActions, rules, work);
    work.Finish();
    file.Commit();
}

} // namespace verilune
