#pragma once

#include <string>
#include <string_view>

#include "StringList.h"

namespace verilune {

// The table file's tags are found by plain text search: the first opening tag, then the first
// closing tag after it. There is no nesting and no escaping. The tag name may be given with or
// without its angle brackets ("<A>", "<A", "A>" and "A" are the same tag).

// The text between <name> and </name> in a text of lines each followed by CR LF, as a view into
// it: what the table file reader reads its blocks from without copying them.
std::string_view FindTagBlock(std::string_view text, std::string_view tagName);

// The lines between <name> and </name> in the list's text: the plain form of the same search,
// which the tests hold the reader to.
StringList ExtractTagBlock(const StringList& lines, std::string_view tagName);

// The text between <name> and </name>.
std::string ExtractTagValue(std::string_view text, std::string_view tagName);
// The same without a copy, for the reader's rows of a million cells.
std::string_view FindTagValue(std::string_view text, std::string_view tagName);

} // namespace verilune
