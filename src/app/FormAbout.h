#pragma once

#include <optional>
#include <string>

#include "VersionInfo.h"
#include "units/TextList.h"

namespace verilune {

// The About box. A widget shows the captions below as they are after FormCreate (which the owner
// of the forms runs once at start) and closes the box with OK; the box never changes afterwards.
class TAboutBox {
public:
    static constexpr const char* Caption = "About";
    // The value of the version information that the box shows.
    static constexpr const char* FileVersionKey = "FileVersion";

    // The version information whose FileVersion the box shows: the running program's own
    // (ProgramVersionInfo), or none.
    explicit TAboutBox(std::optional<VersionInfo> versionInfo);

    // The labels' captions.
    std::string ProductName = "Product Name : Verilune";
    std::string Version;
    std::string Copyright = "Copyright (c) 2026 Marrowby Software";
    std::string Comments;
    // The hidden text box whose text becomes Comments.
    TextList Memo1;

    void FormCreate();

    // The FileVersion value: "-" when there is no version information, the empty text when it
    // holds no such value.
    static std::string GetFileVersionText(const std::optional<VersionInfo>& versionInfo);

private:
    std::optional<VersionInfo> versionInfo_;
};

} // namespace verilune
