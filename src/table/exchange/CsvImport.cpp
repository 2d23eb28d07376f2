/*
 * Reads a CSV file into an ImportedTable in one pass. ReadCsv picks the separator from the first
 * piece and feeds the pieces to a CsvReader, which hands each finished record to the
 * CsvTableBuilder. The builder moves from header to conditions to actions and throws on the first
 * row that does not fit. Only its Finish turns the gathered rows into rule-by-rule cells and
 * converts the texts, since both need the whole file. CsvReader::Finish must run before it, as
 * that may still deliver the last record.
 */
#include "CsvTable.h"

#include <algorithm>
#include <memory>

#include "Csv.h"
#include "table/FormDecisionTable.h"
#include "units/Error.h"
#include "units/UstrFunctions.h"
#include "units/Windows1252.h"

namespace verilune {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view RuleHeader = "Rule";

std::string_view WithoutBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The separator is what follows "Rule" (quoted or not) in the first row.
char SeparatorOf(std::string_view start) {
    for (const std::string_view header : {std::string_view("Rule"), std::string_view("\"Rule\"")}) {
        // Text that ends right after the header has no following character to look at and falls
        // through to the comma.
        if (start.substr(0, header.size()) == header && start.size() > header.size()) {
            const char next = start[header.size()];
            if (next == ';' || next == '\t') {
                return next;
            }
        }
    }
    return ',';
}

// The rows of the file as they come, checked one at a time, into the table they make.
class CsvTableBuilder {
public:
    void Take(const CsvRecord& record) {
        if (part_ == Part::Header) {
            TakeHeader(record);
            return;
        }
        // A record without fields counts as empty too, but a field holding only blanks does not:
        // such a row is checked as a condition or an action.
        const bool empty = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](std::string_view field) { return field.empty(); });
        if (empty) {
            // The first empty row ends the conditions; empty rows after it are actions without
            // anything, unless nothing but empty rows follows them.
            if (part_ == Part::Conditions) {
                part_ = Part::Actions;
            } else {
                // Only the row number is kept, as there is no text to keep. If rows 7 and 8 are
                // held here and row 9 has marks, all three become actions; if the file ends after
                // row 8, neither does.
                pendingEmptyActions_.push_back(record.number);
            }
            return;
        }
        CheckPastLastRule(record);
        if (part_ == Part::Conditions) {
            TakeCondition(record);
        } else {
            // The held rows go in first, so that the actions keep the order of the file; without
            // fields, each gets empty texts and a - for every rule.
            for (const int number : pendingEmptyActions_) {
                TakeAction(CsvRecord{number, {}});
            }
            pendingEmptyActions_.clear();
            TakeAction(record);
        }
    }

    ImportedTable Finish() {
        if (part_ == Part::Header) {
            throw Error("The file is empty; row 1, column A must hold \"Rule\".");
        }
        if (part_ == Part::Conditions) {
            throw Error("No empty row follows the conditions (rows 2 to " +
                        std::to_string(lastRow_) +
                        "): an empty row must stand between the conditions and the actions.");
        }
        Interleave(conditionRows_, table_.conditionCells);
        Interleave(actionRows_, table_.actionCells);
        // A spreadsheet saves the bytes of its own code page unless told to save UTF-8.
        if (utf8_) {
            // Conversion waits until here because a single text in the last row can settle that
            // the file is not UTF-8, and then every text stays as the bytes it came in.
            for (TextList* list :
                 {&table_.conditions, &table_.variables, &table_.actions, &table_.statements}) {
                list->SetText(Cp1252FromUtf8(list->Text()));
            }
        }
        return std::move(table_);
    }

private:
    enum class Part { Header, Conditions, Actions };

    static std::string_view FieldAt(const CsvRecord& record, std::size_t index) {
        return index < record.fields.size() ? record.fields[index] : std::string_view();
    }

    [[noreturn]] static void Refuse(const CsvRecord& record, std::size_t column,
                                    const std::string& what) {
        throw Error("Row " + std::to_string(record.number) + ", column " + ColumnName(column) +
                    " " + what);
    }

    void TakeHeader(const CsvRecord& record) {
        if (FieldAt(record, 0) != RuleHeader) {
            Refuse(record, 0,
                   "holds " + Quoted(FieldAt(record, 0)) +
                       " where \"Rule\" begins a table's first row.");
        }
        std::size_t last = 0;
        // Rule r stands in column r + 2, so the last named column fixes the count: Rule, blank, 0,
        // 1, 2 gives last = 4 and three rules. An unnamed column before the last still counts as a
        // rule, and 0 can mean none found because the search begins at 2.
        for (std::size_t i = 2; i < record.fields.size(); ++i) {
            if (!WithoutBlanks(record.fields[i]).empty()) {
                last = i;
            }
        }
        if (last == 0) {
            Refuse(record, 2, "is empty: the first row names no rule.");
        }
        // Capped at one past the limit, so the cast to int cannot overflow and CheckImportedSize
        // still refuses the file.
        rules_ = static_cast<int>(std::min<std::size_t>(last - 1, ImportedTable::MaxRules + 1));
        CheckImportedSize(0, 0, rules_);
        table_.rules = rules_;
        part_ = Part::Conditions;
        lastRow_ = record.number;
    }

    // Blank fields past the last rule are let through. With three rules the last one is in column
    // E, and the check begins at F.
    void CheckPastLastRule(const CsvRecord& record) const {
        for (std::size_t i = static_cast<std::size_t>(rules_) + 2; i < record.fields.size(); ++i) {
            if (!WithoutBlanks(record.fields[i]).empty()) {
                Refuse(record, i,
                       "lies past the last rule (column " +
                           ColumnName(static_cast<std::size_t>(rules_) + 1) + ").");
            }
        }
    }

    void TakeText(const CsvRecord& record, std::size_t column, TextList& list) {
        const std::string text(FieldAt(record, column));
        if (!FitsOneLine(text)) {
            Refuse(record, column, "holds a line break, which a line of the table cannot hold.");
        }
        utf8_ = utf8_ && IsUtf8(text);
        list.Append(text);
    }

    void TakeCondition(const CsvRecord& record) {
        ++conditions_;
        // Tested ahead of CheckImportedSize, which has the same limit, so that the refusal can
        // name the row.
        if (conditions_ > TfrmDecisionTable::MaxConditions) {
            Refuse(record, 0,
                   "begins a 21st condition; a decision table can have at most 20 (an empty row "
                   "must end the conditions).");
        }
        CheckImportedSize(conditions_, 0, rules_);
        TakeText(record, 0, table_.conditions);
        TakeText(record, 1, table_.variables);
        cells_.assign(static_cast<std::size_t>(rules_), '\0');
        for (int rule = 0; rule < rules_; ++rule) {
            const std::size_t column = static_cast<std::size_t>(rule) + 2;
            const std::string_view cell = WithoutBlanks(FieldAt(record, column));
            // A blank cell is refused here, unlike in an action row, and so is a row too short to
            // reach the last rule.
            if (cell != "Y" && cell != "N" && cell != "-") {
                Refuse(record, column,
                       "holds " + Quoted(cell) + "; a condition cell is Y, N or -.");
            }
            cells_[static_cast<std::size_t>(rule)] = cell.front();
        }
        conditionRows_.push_back(cells_);
        lastRow_ = record.number;
    }

    void TakeAction(const CsvRecord& record) {
        ++actions_;
        CheckImportedSize(conditions_, actions_, rules_);
        TakeText(record, 0, table_.actions);
        TakeText(record, 1, table_.statements);
        // Starting from - in every place lets blank, missing and - cells simply be skipped; X and
        // x keep their case.
        cells_.assign(static_cast<std::size_t>(rules_), '-');
        for (int rule = 0; rule < rules_; ++rule) {
            const std::size_t column = static_cast<std::size_t>(rule) + 2;
            const std::string_view cell = WithoutBlanks(FieldAt(record, column));
            if (cell == "X" || cell == "x") {
                cells_[static_cast<std::size_t>(rule)] = cell.front();
            } else if (!cell.empty() && cell != "-") {
                Refuse(record, column,
                       "holds " + Quoted(cell) + "; an action cell is X, x, - or blank.");
            }
        }
        actionRows_.push_back(cells_);
    }

    // The rows, read row by row, become the rule-by-rule cells the table holds.
    void Interleave(const std::vector<std::string>& rows, std::string& cells) const {
        const std::size_t height = rows.size();
        const auto rules = static_cast<std::size_t>(rules_);
        // Rows YN, -Y and NN of two rules become Y-NNYN: rule 1 in row 1 goes to 1 * 3 + 1 = 4.
        // Each row string is rules_ long, as TakeCondition and TakeAction made it.
        cells.assign(rules * height, '-');
        for (std::size_t row = 0; row < height; ++row) {
            for (std::size_t rule = 0; rule < rules; ++rule) {
                cells[rule * height + row] = rows[row][rule];
            }
        }
    }

private:
    Part part_ = Part::Header;
    int rules_ = 0;
    int conditions_ = 0;
    int actions_ = 0;
    // The last header or condition row read, for the message when the empty row is missing.
    int lastRow_ = 0;
    bool utf8_ = true;
    std::vector<int> pendingEmptyActions_;
    std::string cells_;
    std::vector<std::string> conditionRows_;
    std::vector<std::string> actionRows_;
    ImportedTable table_;
};

ImportedTable ReadCsv(const ReadableFile& file) {
    CsvTableBuilder builder;
    // Created only when the first piece arrives, because the separator is fixed at construction.
    std::unique_ptr<CsvReader> reader;
    bool first = true;
    file.ReadRange(0, file.Size(), [&](std::string_view piece) {
        if (first) {
            first = false;
            // The mark has to go before the separator is looked for, or the text would not begin
            // with Rule.
            const bool marked = piece.substr(0, ByteOrderMark.size()) == ByteOrderMark;
            if (marked) {
                piece.remove_prefix(ByteOrderMark.size());
            }
            reader = std::make_unique<CsvReader>(
                SeparatorOf(piece), [&builder](const CsvRecord& record) { builder.Take(record); });
        }
        reader->Feed(piece);
    });
    // Without a piece there is no reader, and the builder then reports the empty file.
    if (reader) {
        reader->Finish();
    }
    return builder.Finish();
}

} // namespace

ImportedTable ReadCsvFile(const std::string& fileName, const FileReadCalls& calls) {
    return ReadConsistently(fileName, calls, ReadCsv);
}

} // namespace verilune
