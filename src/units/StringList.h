#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verilune {

// The platform's list of text lines, as the file operations use it: every file is read whole
// into one and written whole from one. Lines are kept in a single buffer, so a file of many short
// lines costs four bytes per line rather than a string object each.
class StringList {
public:
    // Files larger than this are refused rather than read: a table of 20 conditions and 200
    // actions stays below it, and a file of nothing but line breaks still fits in memory.
    static constexpr std::size_t MaxFileSize = std::size_t{256} << 20;
    // The buffer's limit, which the 32-bit line ends can address.
    static constexpr std::size_t MaxBytes = std::size_t{UINT32_MAX};

    StringList() = default;
    explicit StringList(std::string_view text) { SetText(text); }

    int Count() const { return static_cast<int>(ends_.size()); }
    std::string_view operator[](int index) const; // "List index out of bounds (%d)" past the end
    // A copy of one line, for the tests that collect lines; the program reads them as views.
    std::string Get(int index) const { return std::string((*this)[index]); }
    void Add(std::string_view line);
    void Clear();

    // Every line followed by CR LF.
    std::string Text() const;
    // Splits at CR LF, lone CR and lone LF; an empty last piece is no line; a NUL ends the text.
    void SetText(std::string_view text);

    // "Cannot open file %s" when the file cannot be read.
    void LoadFromFile(const std::string& path);
    // Written whole or not at all: "Cannot create file %s", or "Stream write error" when the
    // write stops part way; the file that was there stays untouched in both cases.
    void SaveToFile(const std::string& path) const;

private:
    std::string buffer_;
    std::vector<std::uint32_t> ends_; // where each line ends in buffer_
};

} // namespace verilune
