// The table file: a tagged text with one element per line, each matrix row one line of
// one-character cells.
#include "FormDecisionTable.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "FormActions.h"
#include "FormConditions.h"
#include "TableFileReading.h"
#include "units/AtomicFile.h"
#include "units/Error.h"
#include "units/PrivateFiles.h"
#include "units/ReadFile.h"
#include "units/StringList.h"
#include "units/WorkProgress.h"

namespace verilune {

using namespace table_file;

namespace {

// Where the writer's bytes go: a file written whole or not at all (a user's AtomicFile or the
// program's own PrivateFile), or a count of them. A count with atMost takes, without reading
// them, every line of a list as long as the list's text and every cell of a grid without longer
// texts as one byte: a bound, and no more than the sizes cost.
template <typename File> class FileOut {
public:
    static constexpr bool Counts = false;
    explicit FileOut(const std::string& path) : file_(path) {}
    void Write(std::string_view data) { file_.Write(data); }
    void Commit() { file_.Commit(); }

private:
    File file_;
};

class ByteCount {
public:
    static constexpr bool Counts = true;
    explicit ByteCount(bool atMost) : atMost_(atMost) {}
    void Write(std::string_view data) { bytes_ += data.size(); }
    void Add(std::uint64_t bytes) { bytes_ += bytes; }
    bool BoundsList() const { return atMost_; }
    bool BoundsGrid(const StringGrid& grid) const { return atMost_ && !grid.HasLongTexts(); }
    std::uint64_t Bytes() const { return bytes_; }

private:
    bool atMost_;
    std::uint64_t bytes_ = 0;
};

// Writes the file line by line straight to disk, so a table of a million rules costs one row
// line of memory rather than the whole file.
template <typename Out> class TableFileWriter {
public:
    explicit TableFileWriter(Out& out, WorkProgress* progress = nullptr, int rows = 0)
        : out_(out), progress_(progress), rows_(rows) {}

    void OpenTag(std::string_view name) { Tagged("<", name, ">\r\n"); }
    void CloseTag(std::string_view name) { Tagged("</", name, ">\r\n"); }

    void List(std::string_view block, std::string_view item, const TextList& list) {
        OpenTag(block);
        if constexpr (Out::Counts) {
            if (out_.BoundsList()) {
                out_.Add(ElementFrame(item) * static_cast<std::uint64_t>(list.Count()) +
                         list.Text().size());
                CloseTag(block);
                return;
            }
        }
        for (const std::string& line : list.Lines()) {
            Element(item, line);
        }
        CloseTag(block);
    }

    void Grid(std::string_view block, std::string_view item, const StringGrid& grid) {
        OpenTag(block);
        if constexpr (Out::Counts) {
            if (out_.BoundsGrid(grid)) {
                out_.Add((ElementFrame(item) + static_cast<std::uint64_t>(grid.ColCount())) *
                         static_cast<std::uint64_t>(grid.RowCount()));
                CloseTag(block);
                return;
            }
        }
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
            ReportRow();
        }
        CloseTag(block);
    }

private:
    // "<item>" and "</item>\r\n" around an element's content.
    static std::uint64_t ElementFrame(std::string_view item) { return 2 * item.size() + 5; }

    void ReportRow() {
        if (progress_ == nullptr) {
            return;
        }
        ++rowsWritten_;
        progress_->Report(static_cast<double>(rowsWritten_) / rows_, {});
        StopIfAsked(*progress_);
    }

    void Tagged(std::string_view before, std::string_view name, std::string_view after) {
        out_.Write(before);
        out_.Write(name);
        out_.Write(after);
    }
    void Element(std::string_view name, std::string_view content) {
        Tagged("<", name, ">");
        out_.Write(content);
        CloseTag(name);
    }

    Out& out_;
    WorkProgress* progress_;
    const int rows_;
    int rowsWritten_ = 0;
};

} // namespace

void TfrmDecisionTable::SaveTable(const std::string& fileName) {
    UnwatchedWork unwatched;
    WriteTable(fileName, unwatched);
    Recorder().MarkSaved();
}

void TfrmDecisionTable::WriteTable(const std::string& fileName, WorkProgress& progress,
                                   FileKind kind) const {
    const auto writeTable = [this](auto& writer) {
        writer.OpenTag("DecisionTable");
        writer.List("ConditionList", "ConditionItem", mmoConditions2);
        writer.List("ConditionVars", "ConditionVar", frmConditions_.mmoCondVars);
        writer.List("ActionList", "ActionItem", mmoActions2);
        writer.List("ActionStatements", "ActionStatement", frmActions_.mmoActionStatements);
        writer.Grid("DecisionGrid", "DecisionRow", sgrConditions);
        writer.Grid("ActionGrid", "ActionRow", sgrActions);
        writer.CloseTag("DecisionTable");
    };
    // A file larger than a table file may be would not open again: refused before a byte is
    // written. The exact count runs only when the bound from the sizes passes the limit.
    const auto fileSize = [&writeTable](bool atMost) {
        ByteCount count(atMost);
        TableFileWriter<ByteCount> counter(count);
        writeTable(counter);
        return count.Bytes();
    };
    if (fileSize(true) > MaxFileSize && fileSize(false) > MaxFileSize) {
        ThrowTableTooLarge();
    }
    const auto writeTo = [&](auto& out) {
        TableFileWriter<std::remove_reference_t<decltype(out)>> writer(
            out, &progress, sgrConditions.RowCount() + sgrActions.RowCount());
        writeTable(writer);
        out.Commit();
    };
    if (kind == FileKind::PrivateFile) {
        FileOut<PrivateFile> file(fileName);
        writeTo(file);
    } else {
        FileOut<AtomicFile> file(fileName);
        writeTo(file);
    }
}

namespace {

// What a load replaces, read from one opening of the file. The text lets go before the matrices
// fill, which then read their rows from the file again: the text and the matrices are never
// held at once. A text that is not the file's bytes as they are stays for the rows to come from.
TableFileContent ReadContent(const ReadableFile& file, void (*checkConditionCount)(int)) {
    TableFileText text(file);
    // Whatever is damaged, a table file still holds one of its tags; a picture or a plan file
    // opened by mistake does not, and must not become the current file.
    if (!HoldsATableTag(text.Text())) {
        file.FailOpen();
    }
    const Block table(text.Text(), "DecisionTable");
    TableFileContent content;
    content.endsWhole = EndsWithTheClosingTag(text.Text());
    content.conditions = ListOf(table, "ConditionList", "ConditionItem");
    content.variables = ListOf(table, "ConditionVars", "ConditionVar");
    content.actions = ListOf(table, "ActionList", "ActionItem");
    content.statements = ListOf(table, "ActionStatements", "ActionStatement");
    const GridRows decisionRows(table, "DecisionGrid", "DecisionRow");
    const GridRows actionRows(table, "ActionGrid", "ActionRow");

    const int conditions = content.conditions.Count();
    checkConditionCount(conditions);
    const int conditionRows = std::max(conditions, 1);
    // A table whose rules were deleted or merged comes back with exactly its rules. Rows past
    // the row count are kept out of sight, so they do not widen the table either.
    const std::uint64_t longestRow = decisionRows.Longest(conditionRows);
    const std::uint64_t ruleCount = longestRow > 0 ? longestRow : std::uint64_t{1} << conditionRows;
    // No table of ours ever holds more rules than 20 conditions give; a file claiming more is
    // not one, and the reduction's index would grow with it.
    if (ruleCount > (std::uint64_t{1} << TfrmDecisionTable::MaxConditions)) {
        ThrowTableTooLarge();
    }
    const int actionCount = content.actions.Count();
    CheckExtentFits(ruleCount, static_cast<std::uint64_t>(conditionRows), decisionRows.Extent());
    CheckExtentFits(ruleCount, static_cast<std::uint64_t>(actionCount), actionRows.Extent());

    const auto decisionPlace = decisionRows.PlaceIn(text.Text());
    const auto actionPlace = actionRows.PlaceIn(text.Text());
    const bool readAgain = text.CanReadAgain() && (decisionRows.Empty() || decisionPlace) &&
                           (actionRows.Empty() || actionPlace);
    if (readAgain) {
        text.LetGo();
    }
    const auto fill = [&](const GridRows& rows, const auto& place, StringGrid& matrix) {
        if (!readAgain) {
            rows.FillInto(matrix);
        } else if (place) {
            rows.FillFromFile(matrix, file, *place);
        }
    };
    content.conditionMatrix.SetSize(static_cast<int>(ruleCount), conditionRows);
    fill(decisionRows, decisionPlace, content.conditionMatrix);
    content.actionMatrix.SetSize(content.conditionMatrix.ColCount(), actionCount);
    fill(actionRows, actionPlace, content.actionMatrix);
    return content;
}

// The new matrix keeps the old one's current cell and first visible column where they fit.
void TakeMatrix(StringGrid& matrix, StringGrid&& loaded) {
    loaded.SetCurrent(matrix.Col(), matrix.Row());
    loaded.SetLeftCol(matrix.LeftCol());
    matrix = std::move(loaded);
}

} // namespace

void TfrmDecisionTable::LoadTable(const std::string& fileName) {
    LoadTable(fileName, FileReadCalls::System());
}

namespace {

TableFileContent ReadTableContent(const std::string& fileName, const FileReadCalls& calls,
                                  void (*checkConditionCount)(int)) {
    return ReadConsistently(
        fileName, calls,
        [checkConditionCount](const ReadableFile& file) {
            return ReadContent(file, checkConditionCount);
        },
        [](const TableFileContent& read) { return read.endsWhole; });
}

} // namespace

void TfrmDecisionTable::LoadTable(const std::string& fileName, const FileReadCalls& calls) {
    // Nothing of the document changes until the whole file has been read, from one unchanging
    // state of it; what the draft holds then moves in without a copy and without a failure.
    TakeTable(ReadTableContent(fileName, calls, &TfrmDecisionTable::CheckConditionCount));
}

TableFileContent TfrmDecisionTable::ReadTable(const std::string& fileName) {
    return ReadTableContent(fileName, FileReadCalls::System(),
                            &TfrmDecisionTable::CheckConditionCount);
}

void TfrmDecisionTable::TakeTable(TableFileContent&& content) {
    mmoConditions2 = std::move(content.conditions);
    frmConditions_.mmoCondVars = std::move(content.variables);
    mmoActions2 = std::move(content.actions);
    frmActions_.mmoActionStatements = std::move(content.statements);
    // No cell of the table that was open before shows through a shorter file.
    TakeMatrix(sgrConditions, std::move(content.conditionMatrix));
    TakeMatrix(sgrActions, std::move(content.actionMatrix));
    // The document starts over as the file holds it.
    Recorder().Clear(true);
}

} // namespace verilune
