#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verilune {

// Comma-separated values as spreadsheets write them (RFC 4180): a record per line, CR LF
// between records; a field holding the separator, a quote, CR or LF is enclosed in quotes, and
// a quote inside one is doubled.

// Appends records to a sink a piece at a time: a table of a million rules makes rows of a
// million fields, which are handed on as they are made.
class CsvWriter {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit CsvWriter(Sink sink, char separator = ',') : sink_(std::move(sink)), sep_(separator) {}

    void Field(std::string_view text);
    void EndRecord();

private:
    void Flush();

    Sink sink_;
    char sep_;
    bool first_ = true;
    std::string buffer_;
};

// One record as read: its fields, each a view into the reader's buffer, valid until the next
// record.
struct CsvRecord {
    int number = 0; // counted from 1, as a spreadsheet shows rows
    std::vector<std::string_view> fields;
};

// Reads records from pieces of text fed in order; a record is handed to the visitor as soon as
// its line ends, so that only one record is held at a time. Records end at CR LF, a lone CR or a
// lone LF outside quotes; the line break after the last record may be missing. A field that
// opens a quote and never closes it, a character after a closing quote other than the separator
// or a line break, and a quote inside a field that does not begin with one are an Error naming
// the row and column. So is a record of more than MaxFields fields or MaxRecordBytes bytes of
// text, so that no file makes the reader hold more than a table's row.
class CsvReader {
public:
    static constexpr std::size_t MaxFields = (std::size_t{1} << 21) + 2;
    static constexpr std::size_t MaxRecordBytes = std::size_t{1} << 26;

    using Visit = std::function<void(const CsvRecord&)>;
    CsvReader(char separator, Visit visit) : sep_(separator), visit_(std::move(visit)) {}

    void Feed(std::string_view piece);
    void Finish();

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCR };
    void EndField();
    void EndRecord();
    [[noreturn]] void Fail(const std::string& what) const;

    char sep_;
    Visit visit_;
    State state_ = State::FieldStart;
    std::string text_;              // the current record's fields, one after another
    std::vector<std::size_t> ends_; // where each field of the current record ends in text_
    int row_ = 1;
    bool recordStarted_ = false;
};

// The column name a spreadsheet shows for column index (from 0): A, B, ..., Z, AA, ...
std::string ColumnName(std::size_t index);

} // namespace verilune
