#include "FormAbout.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "ElfSection.h"

namespace verilune {

namespace {

// The version information is a handful of short texts; anything larger is not ours.
constexpr std::size_t MaxVersionInfoSize = 64 * 1024;

// The version information is a sequence of NUL-terminated texts taken in pairs, a key and its
// value. A last key without its value has none.
std::optional<std::string> LookUpValue(std::string_view info, std::string_view key) {
    std::size_t at = 0;
    while (at < info.size()) {
        const std::size_t keyEnd = std::min(info.find('\0', at), info.size());
        if (keyEnd == info.size()) {
            return std::nullopt;
        }
        const std::size_t valueStart = keyEnd + 1;
        const std::size_t valueEnd = std::min(info.find('\0', valueStart), info.size());
        if (valueEnd == info.size()) {
            return std::nullopt;
        }
        if (info.substr(at, keyEnd - at) == key) {
            return std::string(info.substr(valueStart, valueEnd - valueStart));
        }
        at = valueEnd + 1;
    }
    return std::nullopt;
}

} // namespace

TAboutBox::TAboutBox(std::string programFileName)
    : Memo1("Verilune builds decision tables. Type the conditions of a decision and the "
            "actions it may lead to, and Verilune lists every combination of answers as a "
            "rule. Mark the actions each rule takes, let Verilune find contradicting and "
            "missing rules, reduce the table to fewer rules, save it, export it as an HTML "
            "table or import a plan file of the Corvale tool."),
      programFileName_(std::move(programFileName)) {}

void TAboutBox::FormCreate() {
    Version = "Version : " + GetFileVersionText(programFileName_);
    Comments = Memo1.Text();
}

std::string TAboutBox::GetFileVersionText(const std::string& fileName) {
    const std::optional<std::string> info =
        ReadElfSection(fileName, VersionSection, MaxVersionInfoSize);
    if (!info || info->empty()) {
        return "-";
    }
    return LookUpValue(*info, FileVersionKey).value_or("");
}

} // namespace verilune
