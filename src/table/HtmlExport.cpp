// The HTML export: one table, a row per description line, one line per cell.
#include "FormDecisionTable.h"

#include <string>
#include <string_view>
#include <vector>

#include "HtmlText.h"
#include "units/AtomicFile.h"
#include "units/CountedWork.h"

namespace verilune {

namespace {

// Writes straight to disk: a table of a million rules takes some forty million cell lines, far
// more than is worth holding in memory. Each cell is a step of the work.
class HtmlWriter {
public:
    HtmlWriter(const std::string& path, WorkProgress& progress, std::uint64_t cells)
        : file_(path), work_(progress, cells) {}

    // The cells of a description list's rows, its descriptions among them.
    static std::uint64_t CellsOf(const TextList& descriptions, const StringGrid& matrix) {
        return static_cast<std::uint64_t>(descriptions.Count()) *
               (static_cast<std::uint64_t>(matrix.ColCount()) + 1);
    }

    void Line(std::string_view text) {
        file_.Write(text);
        file_.Write("\r\n");
    }

    // The rows follow the description lines; a line past the matrix's rows shows the cells
    // the matrix keeps there, usually none.
    void Rows(const TextList& descriptions, const StringGrid& matrix) {
        const std::vector<std::string> lines = descriptions.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int row = static_cast<int>(i);
            Line("<tr>");
            Cell(lines[i]);
            for (int col = 0; col < matrix.ColCount(); ++col) {
                const char byte = matrix.CellByte(col, row);
                if (byte != 0) {
                    Cell(std::string_view(&byte, 1));
                } else {
                    Cell(matrix.Cell(col, row));
                }
            }
            Line("</tr>");
        }
    }

    // A stop asked for while the file was written leaves the old file as it was.
    void Commit() {
        work_.Finish();
        file_.Commit();
    }

private:
    void Cell(std::string_view text) {
        file_.Write("<td>");
        std::size_t done = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string_view entity = HtmlEntityFor(text[i]);
            if (!entity.empty()) {
                file_.Write(text.substr(done, i - done));
                file_.Write(entity);
                done = i + 1;
            }
        }
        file_.Write(text.substr(done));
        file_.Write("</td>\r\n");
        work_.Advance();
    }

    AtomicFile file_;
    CountedWork work_;
};

} // namespace

void TfrmDecisionTable::ExportHtml(const std::string& fileName) const {
    UnwatchedWork unwatched;
    ExportHtml(fileName, unwatched);
}

void TfrmDecisionTable::ExportHtml(const std::string& fileName, WorkProgress& progress) const {
    HtmlWriter writer(fileName, progress,
                      HtmlWriter::CellsOf(mmoConditions2, sgrConditions) +
                          HtmlWriter::CellsOf(mmoActions2, sgrActions));
    for (const char* line : {"<html>", "<head>", "</head>", "<body>", "<table border=\"1\">"}) {
        writer.Line(line);
    }
    writer.Rows(mmoConditions2, sgrConditions);
    writer.Rows(mmoActions2, sgrActions);
    for (const char* line : {"</table>", "</body>", "</html>"}) {
        writer.Line(line);
    }
    writer.Commit();
}

} // namespace verilune
