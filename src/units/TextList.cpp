/*
 * Keeps a multi-line text as one string and finds its lines anew on every call, so no line index
 * has to be kept in step with edits. ForEachPiece does the walking for the counting, reading and
 * deleting methods, handing their visitors offsets into text_. Those offsets hold only until text_
 * changes, so an edit is made after the walk has ended. New text is cut at its first NUL on the
 * way in.
 */
#include "TextList.h"

#include "Error.h"

namespace verilune {

namespace {

std::string_view UpToNul(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

bool EndsWithLineBreak(const std::string& text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

void TextList::SetText(std::string_view text) {
    text_.assign(UpToNul(text));
}

template <typename Visit> void TextList::ForEachPiece(Visit visit) const {
    const std::size_t size = text_.size();
    for (std::size_t begin = 0; begin < size;) {
        std::size_t end = begin;
        while (end < size && text_[end] != '\r' && text_[end] != '\n') {
            ++end;
        }
        std::size_t next = end;
        if (next < size) {
            // CR LF is taken as one break: in "A\r\nB" the first piece has end 1 and next 3. LF CR
            // is two breaks with an empty line between them.
            next += (text_[next] == '\r' && next + 1 < size && text_[next + 1] == '\n') ? 2 : 1;
        }
        if (!visit(Piece{begin, end - begin, next})) {
            return;
        }
        begin = next;
    }
}

int TextList::Count() const {
    int count = 0;
    ForEachPiece([&count](const Piece&) {
        ++count;
        return true;
    });
    return count;
}

TextList::Piece TextList::PieceAt(int index) const {
    int current = 0;
    Piece found{};
    bool inside = false;
    ForEachPiece([&](const Piece& piece) {
        // Past the end, inside is still false after the last piece, and so it is for an empty
        // text.
        inside = current++ == index;
        found = piece;
        return !inside;
    });
    if (index < 0 || !inside) {
        ThrowListIndexError(index);
    }
    return found;
}

std::string TextList::Line(int index) const {
    const Piece piece = PieceAt(index);
    return text_.substr(piece.begin, piece.length);
}

std::vector<std::string> TextList::Lines() const {
    std::vector<std::string> lines;
    ForEachPiece([&](const Piece& piece) {
        lines.push_back(text_.substr(piece.begin, piece.length));
        return true;
    });
    return lines;
}

void TextList::Append(std::string_view line) {
    line = UpToNul(line);
    if (text_.empty() || EndsWithLineBreak(text_)) {
        text_.append(line);
        text_.append("\r\n");
    } else {
        // A text without a closing break stays without one: "A" and "B" give "A\r\nB", but "A\r\n"
        // and "B" give "A\r\nB\r\n".
        text_.append("\r\n");
        text_.append(line);
    }
}

void TextList::Delete(int index) {
    const Piece piece = PieceAt(index);
    text_.erase(piece.begin, piece.next - piece.begin);
}

void TextList::DeleteLinesWhere(const std::function<bool(std::string_view)>& isDoomed) {
    std::string kept;
    kept.reserve(text_.size());
    const std::string_view text(text_);
    ForEachPiece([&](const Piece& piece) {
        if (!isDoomed(text.substr(piece.begin, piece.length))) {
            kept.append(text.substr(piece.begin, piece.next - piece.begin));
        }
        return true;
    });
    text_ = std::move(kept);
}

} // namespace verilune
