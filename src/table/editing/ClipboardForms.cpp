/*
 * Writes selected cells as three clipboard texts and reads the third one back. CopyCells builds
 * the plain text and the HTML from one matrix in a single pass, then has RulesForm write the
 * selected columns from both matrices. That form is a header line followed by counted sections for
 * conditions, actions and rules. ReadRulesForm takes the sections in the same order through
 * FormReader, checks the counts before it sizes the grids, and gives nothing at the first line
 * that does not fit.
 */
#include "ClipboardForms.h"

#include <charconv>
#include <cstdint>

#include "table/HtmlText.h"

namespace verilune {

namespace {

constexpr std::string_view WholeRulesHeader = "Verilune rules 1";
constexpr std::string_view CellsHeader = "Verilune cells 1";

// A field of the text form: a tab or line break inside a cell would split it.
void AppendField(std::string& out, const std::string& cell) {
    for (const char c : cell) {
        out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
    }
}

void AppendHtmlText(std::string& out, const std::string& text) {
    for (const char c : text) {
        const std::string_view entity = HtmlEntityFor(c);
        if (entity.empty()) {
            out += c;
        } else {
            out += entity;
        }
    }
}

// The rules form's fields: tabs separate them and lines end them, so those are escaped.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
}

std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and stays as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any character other than t, r or n stands for itself, which is how a doubled backslash
        // becomes one again.
        out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

// The rows a matrix counts for its description list: none while the list is empty.
int DescribedRows(const TextList& descriptions, const StringGrid& matrix) {
    return descriptions.Count() == 0 ? 0 : matrix.RowCount();
}

// Writes exactly `rows` lines: a shorter list is filled up with empty lines and a longer one is
// cut. The count in the heading must agree with the lines below it, as the reader finds the next
// section by that count alone.
void AppendDescriptions(std::string& out, char tag, const TextList& list, int rows) {
    out += tag;
    out += ' ' + std::to_string(rows) + "\r\n";
    const std::vector<std::string> lines = list.Lines();
    for (int row = 0; row < rows; ++row) {
        AppendEscaped(out, row < static_cast<int>(lines.size())
                               ? lines[static_cast<std::size_t>(row)]
                               : std::string());
        out += "\r\n";
    }
}

// Only the columns of the area matter here; its rows are ignored and each rule goes out whole,
// conditions before actions. With 3 condition rows and 2 action rows, fields 0 to 2 come from the
// condition matrix, and fields 3 and 4 from rows 0 and 1 of the action matrix.
std::string RulesForm(const CopiedTable& table, CellArea area, bool wholeRules) {
    const int conditionRows = DescribedRows(table.conditions, table.conditionMatrix);
    const int actionRows = DescribedRows(table.actions, table.actionMatrix);
    std::string out(wholeRules ? WholeRulesHeader : CellsHeader);
    out += "\r\n";
    AppendDescriptions(out, 'C', table.conditions, conditionRows);
    AppendDescriptions(out, 'A', table.actions, actionRows);
    out += "R " + std::to_string(area.Cols()) + "\r\n";
    for (int col = area.left; col <= area.right; ++col) {
        for (int row = 0; row < conditionRows + actionRows; ++row) {
            if (row > 0) {
                out += '\t';
            }
            AppendEscaped(out, row < conditionRows
                                   ? table.conditionMatrix.Cell(col, row)
                                   : table.actionMatrix.Cell(col, row - conditionRows));
        }
        out += "\r\n";
    }
    return out;
}

// Reads the rules form line by line; any line out of place ends the reading as a failure.
class FormReader {
public:
    explicit FormReader(std::string_view form) : rest_(form) {}

    // Gives the text up to the next "\r\n", or the rest when there is none. A final line break
    // leaves nothing behind it, so it makes no extra empty line. The line is a view into the form,
    // which must stay alive while the line is used.
    bool NextLine(std::string_view& line) {
        if (rest_.empty()) {
            return false;
        }
        const std::size_t end = rest_.find("\r\n");
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 2);
        return true;
    }

    // A line "<tag> <count>" with a count of at most `most`.
    bool Count(char tag, std::uint64_t most, int& count) {
        std::string_view line;
        if (!NextLine(line) || line.size() < 3 || line[0] != tag || line[1] != ' ') {
            return false;
        }
        std::uint64_t value = 0;
        const char* end = line.data() + line.size();
        // An unsigned number takes no sign and no leading blank, and the number must reach the end
        // of the line: "C 12" is read, while "C -1" and "C 12x" are refused.
        const auto [ptr, error] = std::from_chars(line.data() + 2, end, value);
        if (error != std::errc() || ptr != end || value > most) {
            return false;
        }
        count = static_cast<int>(value);
        return true;
    }

    bool Lines(int count, std::vector<std::string>& lines) {
        for (int i = 0; i < count; ++i) {
            std::string_view line;
            if (!NextLine(line)) {
                return false;
            }
            // Unescaping waits until the line has been cut off, so an escaped line break inside a
            // description cannot end its line.
            lines.push_back(Unescaped(line));
        }
        return true;
    }

private:
    std::string_view rest_;
};

// The fields of a line split at its tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    // There is one field more than there are tabs, so an empty line gives one empty field and
    // "a\t" gives two fields, the second empty.
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

} // namespace

ClipboardForms CopyCells(const CopiedTable& table, const StringGrid& matrix, CellArea area) {
    area = area.Inside(matrix.ColCount(), matrix.RowCount());
    ClipboardForms forms;
    forms.html = "<table>\r\n";
    for (int row = area.top; row <= area.bottom; ++row) {
        forms.html += "<tr>";
        for (int col = area.left; col <= area.right; ++col) {
            const std::string cell = matrix.Cell(col, row);
            if (col > area.left) {
                forms.text += '\t';
            }
            AppendField(forms.text, cell);
            forms.html += "<td>";
            AppendHtmlText(forms.html, cell);
            forms.html += "</td>";
        }
        forms.text += "\r\n";
        forms.html += "</tr>\r\n";
    }
    forms.html += "</table>\r\n";
    // Tested on the area after it was cut to the matrix, so a selection reaching past the last row
    // still counts as whole rules. The answer changes only the header of the rules form, not the
    // cells in it.
    const bool wholeRules = area.top == 0 && area.bottom == matrix.RowCount() - 1;
    forms.rules = RulesForm(table, area, wholeRules);
    return forms;
}

std::optional<CopiedRules> ReadRulesForm(std::string_view form) {
    FormReader reader(form);
    std::string_view header;
    if (!reader.NextLine(header) || (header != WholeRulesHeader && header != CellsHeader)) {
        return std::nullopt;
    }
    CopiedRules rules;
    rules.wholeRules = header == WholeRulesHeader;
    int conditionRows = 0;
    int actionRows = 0;
    int ruleCount = 0;
    // A count is believed only as far as the text can hold what it announces.
    const std::uint64_t mostLines = form.size();
    // The calls stand in the order of the form's sections, and each one moves the reader on; the
    // first failure stops the rest.
    if (!reader.Count('C', mostLines, conditionRows) ||
        !reader.Lines(conditionRows, rules.conditions) ||
        !reader.Count('A', mostLines, actionRows) || !reader.Lines(actionRows, rules.actions) ||
        !reader.Count('R', mostLines, ruleCount)) {
        return std::nullopt;
    }
    const std::uint64_t rows = static_cast<std::uint64_t>(conditionRows) + actionRows;
    // Counted in 64 bits, since 100,000 rules of 50,000 rows would make 5,000,000,000 cells, more
    // than 32 bits hold. Taking at least one row per rule keeps the limit working on the rule
    // count when the form has no rows, where the product would otherwise be 0.
    if (static_cast<std::uint64_t>(ruleCount) * std::max<std::uint64_t>(rows, 1) >
        StringGrid::MaxCells) {
        return std::nullopt;
    }
    rules.ruleCount = ruleCount;
    rules.conditionCells = StringGrid(ruleCount, conditionRows);
    rules.actionCells = StringGrid(ruleCount, actionRows);
    for (int col = 0; col < ruleCount; ++col) {
        std::string_view line;
        if (!reader.NextLine(line)) {
            return std::nullopt;
        }
        // A rule without rows is written as an empty line, which Fields would split into one empty
        // field. It counts as no fields here, to match a row count of 0; with one row, the same
        // empty line is one empty cell.
        const std::vector<std::string_view> fields =
            rows == 0 && line.empty() ? std::vector<std::string_view>() : Fields(line);
        if (fields.size() != rows) {
            return std::nullopt;
        }
        for (int row = 0; row < static_cast<int>(rows); ++row) {
            // Split at the tabs first and unescaped after: an escaped tab belongs to its cell and
            // must not divide it.
            const std::string cell = Unescaped(fields[static_cast<std::size_t>(row)]);
            if (row < conditionRows) {
                rules.conditionCells.SetCell(col, row, cell);
            } else {
                rules.actionCells.SetCell(col, row - conditionRows, cell);
            }
        }
    }
    // Text after the last announced rule is left unread and does not make the form fail.
    return rules;
}

} // namespace verilune
