#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CellArea.h"
#include "units/StringGrid.h"

namespace verilune {

// The start of every refused paste's message.
constexpr const char* PasteRefused = "Nothing was pasted: ";

// Every cell of area inside the matrix takes the mark.
void FillArea(StringGrid& matrix, CellArea area, std::string_view mark);

// A block of marks read from the clipboard's text: tab-separated fields, a line per action row,
// a field per rule. Checked whole against the action matrix before anything changes.
struct MarkBlock {
    CellArea area;           // where it lands
    std::vector<char> marks; // row by row; a blank field becomes "-"
};

// The block the text makes when its first field lands on cell (col, row) of a matrix of the
// given size. Throws the refusal, which names the first bad cell and its rule, when a field holds
// anything but X, x, - or blank, when the block runs past the last rule or the last action, or
// when its lines differ in length.
MarkBlock ReadMarkBlock(std::string_view text, int col, int row, int colCount, int rowCount);

void PasteMarkBlock(StringGrid& matrix, const MarkBlock& block);

} // namespace verilune
