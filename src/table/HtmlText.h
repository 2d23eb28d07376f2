#pragma once

#include <string_view>

namespace verilune {

// The entity HTML text writes for c, or nothing when c stands for itself. Texts are escaped so
// that a description such as <script> is shown and never run.
inline std::string_view HtmlEntityFor(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return {};
    }
}

} // namespace verilune
