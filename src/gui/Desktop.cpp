#include "Desktop.h"

#include "app/VersionInfo.h"

namespace verilune {

Desktop::Desktop() : forms(platform, ProgramVersionInfo()), window(forms) {
    platform.attachWindow(&window);
}

Desktop::~Desktop() {
    // An error at the very end is shown without a parent window.
    platform.attachWindow(nullptr);
}

} // namespace verilune
