#include "Cp1252.h"

#include <array>
#include <unordered_map>

namespace verilune {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char Unknown = '?';

// The byte for a UTF-16 unit, or 0 when the code page has none (NUL included).
char ByteFor(char16_t unit) {
    if (unit == 0) {
        return 0;
    }
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    static const std::unordered_map<char16_t, char> reverse = [] {
        std::unordered_map<char16_t, char> map;
        for (std::size_t i = 0; i < HighControls.size(); ++i) {
            map.emplace(HighControls[i], static_cast<char>(0x80 + i));
        }
        return map;
    }();
    const auto found = reverse.find(unit);
    return found == reverse.end() ? 0 : found->second;
}

int UnitsAt(const QString& text, int index) {
    return text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                   text.at(index + 1).isLowSurrogate()
               ? 2
               : 1;
}

bool IsEditorBreak(QChar c) {
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

QChar FromCp1252(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x80 && value < 0xA0) {
        return QChar(HighControls[value - 0x80]);
    }
    return QChar(static_cast<char16_t>(value));
}

QString FromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text.append(FromCp1252(byte));
    }
    return text;
}

bool IsCp1252(const QString& text, int index, int& length) {
    length = UnitsAt(text, index);
    return length == 1 && ByteFor(text.at(index).unicode()) != 0;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (int i = 0; i < text.size();) {
        int length = 1;
        bytes.push_back(IsCp1252(text, i, length) ? ByteFor(text.at(i).unicode()) : Unknown);
        i += length;
    }
    return bytes;
}

QString ToEditorText(std::string_view bytes) {
    QString text = FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string FromEditorText(const QString& text) {
    QString withBreaks;
    withBreaks.reserve(text.size());
    for (const QChar c : text) {
        if (IsEditorBreak(c)) {
            withBreaks.append(QStringLiteral("\r\n"));
        } else {
            withBreaks.append(c);
        }
    }
    return ToCp1252(withBreaks);
}

} // namespace verilune
