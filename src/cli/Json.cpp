/*
 * Builds a quoted JSON string by walking the text one ASCII byte or one UTF-8 sequence at a time.
 */
#include "Json.h"

#include <cstdio>

#include "units/Windows1252.h"

namespace verilune::cli {

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                // U+FFFD in UTF-8; only one byte is skipped, so a valid sequence right after it is
                // kept.
                json += "\xEF\xBF\xBD";
                ++i;
            } else {
                json.append(text.substr(i, length));
                i += length;
            }
            continue;
        } else {
            json += static_cast<char>(c);
        }
        ++i;
    }
    json += '"';
    return json;
}

} // namespace verilune::cli
