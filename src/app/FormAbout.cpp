/*
 * Prepares the texts of the About box. The constructor only stores the description and the version
 * information; Version and Comments stay empty until FormCreate fills them from these.
 */
#include "FormAbout.h"

#include <utility>

namespace verilune {

TAboutBox::TAboutBox(std::optional<VersionInfo> versionInfo)
    : Memo1("Verilune builds decision tables. Type the conditions of a decision and the "
            "actions it may lead to, and Verilune lists every combination of answers as a "
            "rule. Mark the actions each rule takes, undo and redo every change, let Verilune "
            "find contradicting and missing rules, reduce the table to fewer rules or Minimize "
            "it to the fewest, and find your way with Go to rule, Find and the findings one by "
            "one. Save it, print it or export it as PDF, HTML, DMN or CSV, import a plan file "
            "of the Corvale tool, look at its decision tree and export it as a C, Java, Python "
            "or JavaScript function. The command line verilune-cli does the same without a "
            "window."),
      versionInfo_(std::move(versionInfo)) {}

void TAboutBox::FormCreate() {
    Version = "Version : " + GetFileVersionText(versionInfo_);
    // Taken once: a later change to Memo1 does not reach Comments.
    Comments = Memo1.Text();
}

std::string TAboutBox::GetFileVersionText(const std::optional<VersionInfo>& versionInfo) {
    // An empty map counts as no version information, so both give "Version : -".
    if (!versionInfo || versionInfo->empty()) {
        return "-";
    }
    const auto value = versionInfo->find(FileVersionKey);
    // With other keys but no FileVersion the caption ends after "Version : "; a value of 1.2 gives
    // "Version : 1.2".
    return value == versionInfo->end() ? std::string() : value->second;
}

} // namespace verilune
