// The HTML export: one table, a row per description line, one line per cell.
#include "FormDecisionTable.h"

#include <string>
#include <string_view>
#include <vector>

#include "HtmlText.h"
#include "units/AtomicFile.h"

namespace verilune {

namespace {

// Writes straight to disk: a table of a million rules takes some forty million cell lines, far
// more than is worth holding in memory.
class HtmlWriter {
public:
    explicit HtmlWriter(const std::string& path) : file_(path) {}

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

    void Commit() { file_.Commit(); }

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
    }

    AtomicFile file_;
};

} // namespace

void TfrmDecisionTable::ExportHtml(const std::string& fileName) {
    HtmlWriter writer(fileName);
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
