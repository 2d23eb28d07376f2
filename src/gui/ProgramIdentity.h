#pragma once

namespace verilune {

// The name of the desktop entry and of the installed icon, without ".desktop".
inline constexpr const char* DesktopEntryId = "com.marrowby.Verilune";

// What the desktop and the command line know the program by: its name (the title of the task-bar
// entry and of message boxes), the version the About box shows (for --version), the desktop
// entry that pairs the window with its menu entry, and the window icon.
void IdentifyProgram();
// The name and the version alone, which need no application object: for --help and --version,
// answered before any display is opened.
void NameProgram();

} // namespace verilune
