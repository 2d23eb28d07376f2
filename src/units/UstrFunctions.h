#pragma once

#include <string>
#include <string_view>

#include "StringList.h"
#include "TextList.h"

namespace verilune {

// Texts are 8-bit strings with 1-based positions; position 0 means "not found".

// The position of the first occurrence of part in text; 0 when there is none or either is empty.
long long Pos(std::string_view part, std::string_view text);

// count characters from position start: a start below 1 counts as 1; a start past the end or a
// count below 1 gives the empty text; the count is cut to what the text holds.
std::string_view Copy(std::string_view text, long long start, long long count);

// The position of the last occurrence of part in text, 0 when there is none; an empty part
// gives the text's length plus one.
long long LastPos(std::string_view part, std::string_view text);

// True when the text is empty or holds nothing but characters with codes 0 to 32 (blanks,
// tabs, control characters); a non-breaking space is not blank.
bool IsBlank(std::string_view text);

// The text in double quotes, as the messages name a description, a variable or a file.
std::string Quoted(std::string_view text);

// The lines of the text box that are not blank: the conditions a matrix build keeps.
int CountNonBlankLines(const TextList& lines);

// True when no non-empty line of the list occurs inside the text. The program itself does not
// call it; it stays with the unit's other helpers, and the tests keep it right.
bool NoLineIn(const StringList& lines, std::string_view text);

} // namespace verilune
