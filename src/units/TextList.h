#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verilune {

// The content of a multi-line text box: the text exactly as typed, CR LF between lines.
// Lines are the pieces between line breaks; an empty last piece is no line, so "A\r\n" holds
// one line and "A\r\n\r\n" two. A lone CR or LF also breaks a line, as the platform's text box
// does, and a NUL ends the text, since a text box cannot hold one.
class TextList {
public:
    TextList() = default;
    explicit TextList(std::string_view text) { SetText(text); }

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);

    int Count() const;
    std::string Line(int index) const;
    std::vector<std::string> Lines() const;

    // The line becomes the new last line; a line with breaks inside becomes several lines.
    void Append(std::string_view line);
    void Delete(int index);
    // Deletes, in one pass, every line for which isDoomed is true.
    void DeleteLinesWhere(const std::function<bool(std::string_view)>& isDoomed);
    void Clear() { text_.clear(); }

private:
    struct Piece {
        std::size_t begin;
        std::size_t length;
        std::size_t next; // where the following piece starts, after the line break
    };
    // Calls visit(piece) for each line in turn, without storing them, until it returns false.
    template <typename Visit> void ForEachPiece(Visit visit) const;
    // The line's piece: "List index out of bounds (%d)" past the end.
    Piece PieceAt(int index) const;

    std::string text_;
};

} // namespace verilune
