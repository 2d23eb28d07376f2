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

std::vector<TextList::Piece> TextList::Pieces() const {
    std::vector<Piece> pieces;
    std::size_t begin = 0;
    const std::size_t size = text_.size();
    while (begin < size) {
        std::size_t end = begin;
        while (end < size && text_[end] != '\r' && text_[end] != '\n') {
            ++end;
        }
        std::size_t next = end;
        if (next < size) {
            next += (text_[next] == '\r' && next + 1 < size && text_[next + 1] == '\n') ? 2 : 1;
        }
        pieces.push_back({begin, end - begin, next});
        begin = next;
    }
    return pieces;
}

int TextList::Count() const {
    return static_cast<int>(Pieces().size());
}

std::string TextList::Line(int index) const {
    const auto pieces = Pieces();
    if (index < 0 || index >= static_cast<int>(pieces.size())) {
        ThrowListIndexError(index);
    }
    const Piece& piece = pieces[static_cast<std::size_t>(index)];
    return text_.substr(piece.begin, piece.length);
}

std::vector<std::string> TextList::Lines() const {
    std::vector<std::string> lines;
    for (const Piece& piece : Pieces()) {
        lines.push_back(text_.substr(piece.begin, piece.length));
    }
    return lines;
}

void TextList::Append(std::string_view line) {
    line = UpToNul(line);
    if (text_.empty() || EndsWithLineBreak(text_)) {
        text_.append(line);
        text_.append("\r\n");
    } else {
        text_.append("\r\n");
        text_.append(line);
    }
}

void TextList::Delete(int index) {
    const auto pieces = Pieces();
    if (index < 0 || index >= static_cast<int>(pieces.size())) {
        ThrowListIndexError(index);
    }
    const Piece& piece = pieces[static_cast<std::size_t>(index)];
    text_.erase(piece.begin, piece.next - piece.begin);
}

void TextList::DeleteLinesWhere(const std::function<bool(std::string_view)>& isDoomed) {
    std::string kept;
    kept.reserve(text_.size());
    const std::string_view text(text_);
    for (const Piece& piece : Pieces()) {
        if (!isDoomed(text.substr(piece.begin, piece.length))) {
            kept.append(text.substr(piece.begin, piece.next - piece.begin));
        }
    }
    text_ = std::move(kept);
}

} // namespace verilune
