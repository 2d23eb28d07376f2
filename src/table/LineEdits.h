#pragma once

#include <string>

#include "units/TextList.h"

namespace verilune {

// Line edits of a description, variable or statement list that keep every other line where it
// was. A list shorter than the line asked for (variables that were never typed) is padded with
// empty lines only where a line with text must land.
void InsertLine(TextList& list, int index, const std::string& line);
void RemoveLine(TextList& list, int index);
void SwapLines(TextList& list, int first, int second);

// A blank line of the descriptions takes a blank line of the list beside it, at the same line,
// with it: the blank descriptions go when the table is built, and the lines after them then keep
// their description. A line beside that holds text stays, so nothing typed is lost.
void DropBlankLinesBesideBlanks(const TextList& descriptions, TextList& beside);

} // namespace verilune
