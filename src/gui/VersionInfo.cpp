// The program's version information, in a section of the program file where the About box
// reads it: NUL-terminated texts in pairs, a key and its value.
#ifndef VERILUNE_VERSION
#error "VERILUNE_VERSION must hold the project's version, for example \"0.2.0.0\""
#endif

#if defined(__ELF__)
__attribute__((section(".verilune_version"), used)) static const char versionInfo[] =
    "StringFileInfo\\041304E4\\FileVersion\0" VERILUNE_VERSION;
#endif
