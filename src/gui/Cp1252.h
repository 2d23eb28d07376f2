#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace verilune {

// The forms hold their texts as Windows-1252 bytes, exactly as the files do; Qt shows Unicode.
// Every byte has a character (the five bytes the code page leaves undefined map to the C1
// controls of the same value), so bytes survive the trip to the screen and back unchanged.

QString FromCp1252(std::string_view bytes);
QChar FromCp1252(char byte);

// A message of the core (a box's text, a question): its own words and the table's texts in it
// are Windows-1252, the file names in it the file system's bytes, which are UTF-8.
QString FromMessage(std::string_view message);

// A character outside the code page, and NUL, which a text box cannot hold, becomes "?". A
// surrogate pair is one character and so one "?".
std::string ToCp1252(const QString& text);

// True when the character at index is stored as itself; length receives how many UTF-16 units
// the character takes (2 for a surrogate pair).
bool IsCp1252(const QString& text, int index, int& length);

// The forms break lines with CR LF, a QPlainTextEdit with "\n" (or a lone CR, which it also
// accepts); a text box's paragraph and line separators become CR LF.
QString ToEditorText(std::string_view bytes);
std::string FromEditorText(const QString& text);

} // namespace verilune
