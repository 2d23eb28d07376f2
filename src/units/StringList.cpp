/*
 * Keeps the lines back to back in one buffer, each starting where the previous one ends. Loading
 * splits the file's text through SetText, which appends by Add; Text and SaveToFile walk the ends
 * in order and write CR LF after each line, whatever break it was read with.
 */
#include "StringList.h"

#include "AtomicFile.h"
#include "Error.h"
#include "ReadFile.h"

namespace verilune {

std::string_view StringList::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        ThrowListIndexError(index);
    }
    const auto i = static_cast<std::size_t>(index);
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(buffer_).substr(begin, ends_[i] - begin);
}

void StringList::Add(std::string_view line) {
    // Subtracting cannot wrap, as buffer_ never passes MaxBytes; adding the sizes could.
    if (line.size() > MaxBytes - buffer_.size()) {
        ThrowTableTooLarge();
    }
    buffer_.append(line);
    ends_.push_back(static_cast<std::uint32_t>(buffer_.size()));
}

void StringList::Clear() {
    buffer_.clear();
    ends_.clear();
}

std::string StringList::Text() const {
    std::string text;
    text.reserve(buffer_.size() + 2 * ends_.size());
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
        text.append(buffer_, begin, end - begin);
        text.append("\r\n");
        begin = end;
    }
    return text;
}

void StringList::SetText(std::string_view text) {
    Clear();
    const auto nul = text.find('\0');
    if (nul != std::string_view::npos) {
        text = text.substr(0, nul);
    }
    buffer_.reserve(text.size());
    std::size_t begin = 0;
    const std::size_t size = text.size();
    while (begin < size) {
        const std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            Add(text.substr(begin));
            break;
        }
        Add(text.substr(begin, end - begin));
        // "a\r\n\nb" gives "a", "" and "b": the pair is skipped as one break, the lone LF as
        // another.
        begin = end + ((text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1);
    }
}

void StringList::LoadFromFile(const std::string& path) {
    SetText(ReadWholeFile(path, MaxFileSize));
}

void StringList::SaveToFile(const std::string& path) const {
    AtomicFile file(path);
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
        file.Write(std::string_view(buffer_).substr(begin, end - begin));
        file.Write("\r\n");
        begin = end;
    }
    file.Commit();
}

} // namespace verilune
