/*
 * Puts marks into a matrix, either one mark over an area or a block read from tab-separated text.
 * A paste takes two steps: ReadMarkBlock checks the text against a given size and returns the
 * block or throws, without touching a matrix, and PasteMarkBlock then writes the block with no
 * checks of its own. The size given to the first step must therefore be that of the matrix given
 * to the second.
 */
#include "MarkBlocks.h"

#include "units/Error.h"
#include "units/UstrFunctions.h"

namespace verilune {

namespace {

std::string CellName(int col, int row) {
    return "rule " + std::to_string(col) + ", action " + std::to_string(row);
}

// A field as the message quotes it: long ones cut short.
std::string QuotedCut(std::string_view field) {
    constexpr std::size_t Longest = 20;
    return "\"" + std::string(field.substr(0, Longest)) + (field.size() > Longest ? "..." : "") +
           "\"";
}

// Gives the mark a field stands for, or '\0' for a field that is no mark, which ReadMarkBlock
// turns into its refusal. The case is kept: "x" stays x.
char MarkOf(std::string_view field) {
    if (field == "X" || field == "x" || field == "-") {
        return field[0];
    }
    return IsBlank(field) ? '-' : '\0';
}

// The lines of the text: a final line break ends the last line and makes no line of its own.
std::vector<std::string_view> BlockLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        // The pair "\r\n" is one line end, as is a lone "\r" or "\n". "X\r\n\r\nX" gives three
        // lines, and the empty one in the middle later reads as one blank field.
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return lines;
}

} // namespace

void FillArea(StringGrid& matrix, CellArea area, std::string_view mark) {
    area = area.Inside(matrix.ColCount(), matrix.RowCount());
    // Writing straight into the column bytes works only while each cell is a single byte, so
    // neither the mark nor a text already in the matrix may be longer.
    const bool oneByte = mark.size() == 1 && mark[0] != '\0' && !matrix.HasLongTexts();
    if (oneByte) {
        // StoreArea takes counts rather than last indexes, hence the + 1. It comes before
        // ColumnBytes so that the bytes reach down to the bottom row of the area.
        matrix.StoreArea(area.right + 1, area.bottom + 1);
    }
    for (int col = area.left; col <= area.right; ++col) {
        if (oneByte) {
            char* const column = matrix.ColumnBytes(col);
            std::fill(column + area.top, column + area.bottom + 1, mark[0]);
            continue;
        }
        for (int row = area.top; row <= area.bottom; ++row) {
            matrix.SetCell(col, row, mark);
        }
    }
}

MarkBlock ReadMarkBlock(std::string_view text, int col, int row, int colCount, int rowCount) {
    const std::vector<std::string_view> lines = BlockLines(text);
    if (lines.empty()) {
        throw Error(std::string(PasteRefused) + "the clipboard holds no cells.");
    }
    MarkBlock block;
    std::size_t width = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int target = row + static_cast<int>(k);
        std::string_view line = lines[k];
        std::size_t fields = 0;
        // `fields` is the index of the current field inside the loop and the number of fields
        // after it. The last field has no tab behind it, so `more` is cleared while that field is
        // still to be checked.
        for (bool more = true; more; ++fields) {
            const std::size_t tab = line.find('\t');
            const std::string_view field = line.substr(0, tab);
            more = tab != std::string_view::npos;
            if (more) {
                line.remove_prefix(tab + 1);
            }
            const int rule = col + static_cast<int>(fields);
            // The first line sets the width, so this test starts with the second: after a first
            // line of 3 fields, index 3 is one too many.
            if (k > 0 && fields >= width) {
                throw Error(std::string(PasteRefused) + "the block is not rectangular; its line " +
                            std::to_string(k + 1) + " has more cells than its first (" +
                            CellName(rule, target) + ").");
            }
            if (rule >= colCount) {
                throw Error(std::string(PasteRefused) + "the block runs past the last rule, " +
                            std::to_string(colCount - 1) + "; its cell for " +
                            CellName(rule, target) + " has no place.");
            }
            if (target >= rowCount) {
                throw Error(std::string(PasteRefused) + "the block runs past the last action, " +
                            std::to_string(rowCount - 1) + "; its cell for " +
                            CellName(rule, target) + " has no place.");
            }
            const char mark = MarkOf(field);
            if (mark == '\0') {
                throw Error(std::string(PasteRefused) + "the cell for " + CellName(rule, target) +
                            " holds " + QuotedCut(field) + ", and a mark is X, x, - or blank.");
            }
            block.marks.push_back(mark);
        }
        if (k == 0) {
            width = fields;
        } else if (fields < width) {
            throw Error(std::string(PasteRefused) + "the block is not rectangular; its line " +
                        std::to_string(k + 1) + " has fewer cells than its first (" +
                        CellName(col + static_cast<int>(fields), target) + ").");
        }
    }
    // The corners belong to the area, hence the - 1: a block 3 wide that lands at rule 5 covers
    // rules 5 to 7.
    block.area = CellArea{col, row, col + static_cast<int>(width) - 1,
                          row + static_cast<int>(lines.size()) - 1};
    return block;
}

void PasteMarkBlock(StringGrid& matrix, const MarkBlock& block) {
    // The marks were gathered line by line, so one running index fits as long as rows are the
    // outer loop.
    std::size_t next = 0;
    for (int row = block.area.top; row <= block.area.bottom; ++row) {
        for (int col = block.area.left; col <= block.area.right; ++col) {
            const char mark = block.marks[next++];
            matrix.SetCell(col, row, std::string_view(&mark, 1));
        }
    }
}

} // namespace verilune
