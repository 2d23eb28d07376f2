/*
 * Copies valid UTF-8 sequences and converts the bytes between them from Windows-1252.
 */
#include "TerminalText.h"

#include "units/Windows1252.h"

namespace verilune::cli {

std::string TerminalText(std::string_view message) {
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size();) {
        const std::size_t length = Utf8SequenceLength(message.substr(i));
        if (length == 0) {
            // A lone byte 0xE9 before a space is no UTF-8 sequence, so it becomes the two bytes C3
            // A9.
            text += Utf8FromCp1252(message.substr(i, 1));
            ++i;
        } else {
            text.append(message.substr(i, length));
            i += length;
        }
    }
    return text;
}

} // namespace verilune::cli
