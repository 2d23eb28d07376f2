#pragma once

#include <string>

#include "units/TextList.h"

namespace verilune {

// The About box. A widget shows the captions below as they are after FormCreate (which the owner
// of the forms runs once at start) and closes the box with OK; the box never changes afterwards.
class TAboutBox {
public:
    static constexpr const char* Caption = "About";
    // The section of the program file that holds its version information, and the value shown.
    static constexpr const char* VersionSection = ".verilune_version";
    static constexpr const char* FileVersionKey = "StringFileInfo\\041304E4\\FileVersion";

    // The program file is the one whose version the box shows: the running program's own.
    explicit TAboutBox(std::string programFileName);

    // The labels' captions.
    std::string ProductName = "Product Name : Verilune";
    std::string Version;
    std::string Copyright = "Copyright (c) 2026 Marrowby Software";
    std::string Comments;
    // The hidden text box whose text becomes Comments.
    TextList Memo1;

    void FormCreate();

    // The FileVersion value of the file's version information: "-" when the file carries none,
    // the empty text when its version information holds no such value.
    static std::string GetFileVersionText(const std::string& fileName);

private:
    std::string programFileName_;
};

} // namespace verilune
