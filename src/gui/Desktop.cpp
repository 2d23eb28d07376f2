#include "Desktop.h"

namespace verilune {

Desktop::Desktop(const std::string& programFileName)
    : forms(platform, programFileName), window(forms) {
    platform.attachWindow(&window);
}

Desktop::~Desktop() {
    // An error at the very end is shown without a parent window.
    platform.attachWindow(nullptr);
}

} // namespace verilune
