/*
 * Edits single lines of a text list by splitting it, changing the lines and writing the whole list
 * back through SetLines, which puts CR LF between them. An edit that would change nothing returns
 * early and leaves the text as it was, its line breaks included. Indexes count from 0 and must not
 * be negative, which is not checked.
 */
#include "LineEdits.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "units/UstrFunctions.h"

namespace verilune {

namespace {

bool EndsWithLineBreak(const std::string& text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// The lines joined by CR LF, with a final line break where the list had one (or had no text,
// as an appended line would get).
void SetLines(TextList& list, const std::vector<std::string>& lines) {
    // Read before SetText replaces the text that the answer depends on.
    const bool finalBreak = list.Text().empty() || EndsWithLineBreak(list.Text());
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (finalBreak || i + 1 < lines.size()) {
            text += "\r\n";
        }
    }
    list.SetText(text);
}

} // namespace

void InsertLine(TextList& list, int index, const std::string& line) {
    std::vector<std::string> lines = list.Lines();
    if (index > static_cast<int>(lines.size())) {
        if (line.empty()) {
            return; // a missing line reads as empty already
        }
        // Pads up to the index, so the new line lands exactly there: index 4 in a list of 2 lines
        // gives two empty lines and then the text.
        lines.resize(static_cast<std::size_t>(index));
    }
    lines.insert(lines.begin() + index, line);
    SetLines(list, lines);
}

void RemoveLine(TextList& list, int index) {
    if (index < list.Count()) {
        list.Delete(index);
    }
}

void SwapLines(TextList& list, int first, int second) {
    std::vector<std::string> lines = list.Lines();
    const auto lineAt = [&](int index) {
        return index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)]
                                                      : std::string();
    };
    // A line past the end compares as empty, so swapping it with an empty line does not pad the
    // list.
    if (lineAt(first) == lineAt(second)) {
        return;
    }
    const int needed = std::max(first, second) + 1;
    if (static_cast<int>(lines.size()) < needed) {
        lines.resize(static_cast<std::size_t>(needed));
    }
    std::swap(lines[static_cast<std::size_t>(first)], lines[static_cast<std::size_t>(second)]);
    SetLines(list, lines);
}

void DropBlankLinesBesideBlanks(const TextList& descriptions, TextList& beside) {
    const std::vector<std::string> lines = descriptions.Lines();
    std::vector<std::string> besideLines = beside.Lines();
    bool dropped = false;
    // Runs from the last line both lists have down to the first, so an erase moves only lines
    // already compared and the remaining indexes still pair up.
    for (std::size_t i = std::min(lines.size(), besideLines.size()); i-- > 0;) {
        if (IsBlank(lines[i]) && IsBlank(besideLines[i])) {
            besideLines.erase(besideLines.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    if (dropped) {
        SetLines(beside, besideLines);
    }
}

} // namespace verilune
