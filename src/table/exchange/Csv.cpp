/*
 * Writes and reads rows of separated, quoted text piece by piece. The writer gathers fields in a
 * buffer and hands it to a sink; the reader runs a state machine over single characters and hands
 * each finished record to a visitor. Its state outlives a Feed call, so a piece may end anywhere,
 * and Finish must follow the last piece to deliver a row without a line break.
 */
#include "Csv.h"

#include "units/Error.h"

namespace verilune {

namespace {

// Handed on once this much has gathered: large pieces for the file, little memory held.
constexpr std::size_t FlushSize = std::size_t{1} << 16;

} // namespace

void CsvWriter::Field(std::string_view text) {
    if (!first_) {
        buffer_.push_back(sep_);
    }
    first_ = false;
    // Only text holding the separator, a quote or a line break is quoted, and inner quotes are
    // doubled: a"b becomes "a""b".
    if (text.find_first_of(std::string{sep_, '"', '\r', '\n'}) == std::string_view::npos) {
        buffer_.append(text);
    } else {
        buffer_.push_back('"');
        for (const char c : text) {
            if (c == '"') {
                buffer_.push_back('"');
            }
            buffer_.push_back(c);
        }
        buffer_.push_back('"');
    }
    // Each record's end flushes too, so this matters within a very long record.
    if (buffer_.size() >= FlushSize) {
        Flush();
    }
}

void CsvWriter::EndRecord() {
    buffer_.append("\r\n");
    first_ = true;
    Flush();
}

void CsvWriter::Flush() {
    sink_(buffer_);
    buffer_.clear();
}

void CsvReader::Feed(std::string_view piece) {
    for (const char c : piece) {
        // Whether a CR stands alone is known only at the next character, which may come in a later
        // piece. Any character but LF begins the next row.
        if (state_ == State::AfterCR) {
            state_ = State::FieldStart;
            if (c == '\n') {
                continue; // the LF of a CR LF
            }
        }
        const bool lineBreak = c == '\r' || c == '\n';
        switch (state_) {
        case State::FieldStart:
        case State::Unquoted:
        case State::QuoteInQuoted:
            if (c == sep_) {
                EndField();
                state_ = State::FieldStart;
            } else if (lineBreak) {
                EndField();
                EndRecord();
                state_ = c == '\r' ? State::AfterCR : State::FieldStart;
            } else if (state_ == State::QuoteInQuoted) {
                if (c != '"') {
                    Fail("holds text after its closing quote");
                }
                text_.push_back('"');
                state_ = State::Quoted;
            } else if (c == '"') {
                if (state_ == State::Unquoted) {
                    Fail("holds a quote but does not begin with one");
                }
                state_ = State::Quoted;
            } else {
                text_.push_back(c);
                state_ = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                state_ = State::QuoteInQuoted;
            } else {
                text_.push_back(c);
            }
            break;
        case State::AfterCR:
            break;
        }
        // A line break that ends a row leaves this false, so Finish adds no empty row after it. A
        // row ending in a separator keeps it true and gets its last, empty field.
        recordStarted_ = recordStarted_ || !lineBreak || state_ == State::Quoted;
        if (text_.size() > MaxRecordBytes) {
            Fail("lies past the longest row a table can have");
        }
    }
}

void CsvReader::Finish() {
    if (state_ == State::Quoted) {
        Fail("opens a quote that is never closed");
    }
    if (recordStarted_) {
        EndField();
        EndRecord();
    }
    state_ = State::FieldStart;
}

void CsvReader::EndField() {
    // Bare separators add no text, so the byte limit alone would not stop an endless row of empty
    // fields.
    if (ends_.size() >= MaxFields) {
        Fail("lies past the longest row a table can have");
    }
    // Fields lie end to end in one text: "ab", "" and "c" give the ends 2, 2, 3.
    ends_.push_back(text_.size());
}

void CsvReader::EndRecord() {
    CsvRecord record;
    record.number = row_;
    record.fields.reserve(ends_.size());
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
        record.fields.emplace_back(text_.data() + begin, end - begin);
        begin = end;
    }
    visit_(record);
    text_.clear();
    ends_.clear();
    // Counts records, not lines, so a line break inside quotes does not raise the number shown in
    // messages.
    ++row_;
    recordStarted_ = false;
}

void CsvReader::Fail(const std::string& what) const {
    // The number of fields already closed is the zero-based index of the one being read.
    throw Error("Row " + std::to_string(row_) + ", column " + ColumnName(ends_.size()) + " " +
                what + ".");
}

std::string ColumnName(std::size_t index) {
    std::string name;
    // Letters count from 1 with no zero digit, hence the minus one: index 25 gives Z, 26 gives AA
    // and 27 gives AB.
    for (std::size_t rest = index + 1; rest > 0; rest = (rest - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return name;
}

} // namespace verilune
