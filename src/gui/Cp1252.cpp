/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text, and between the line breaks of files
 * and editors. Towards Qt each byte gives one character; the way back goes through one lookup in
 * which 0 means "no byte", so the test for a storable character and the conversion itself agree.
 */
#include "Cp1252.h"

#include <unordered_map>

#include "units/Windows1252.h"

namespace verilune {

namespace {

constexpr char Unknown = '?';

// The byte for a UTF-16 unit, or 0 when the code page has none (NUL included).
char ByteFor(char16_t unit) {
    if (unit == 0) {
        return 0;
    }
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    // Only 0x80 to 0x9F differ from Unicode's own numbering. Their reverse map is built once from
    // the forward table, so the two directions cannot drift apart; the euro sign U+20AC, for
    // example, finds 0x80.
    static const std::unordered_map<char16_t, char> reverse = [] {
        std::unordered_map<char16_t, char> map;
        for (int byte = 0x80; byte < 0xA0; ++byte) {
            map.emplace(UnicodeOfCp1252(static_cast<char>(byte)), static_cast<char>(byte));
        }
        return map;
    }();
    const auto found = reverse.find(unit);
    return found == reverse.end() ? 0 : found->second;
}

// A lone surrogate counts as one unit, so a caller stepping by the result always moves on.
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
    return QChar(UnicodeOfCp1252(byte));
}

QString FromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text.append(FromCp1252(byte));
    }
    return text;
}

QString FromMessage(std::string_view message) {
    const std::string text = Utf8FromMessage(message);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

// Breaks are replaced before the conversion, since the two Unicode separators have no byte and
// would turn into "?". A CR passes through as it is, so the text must not hold CR LF already: that
// would become CR CR LF.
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
