#pragma once

#include <memory>

class QGuiApplication;

namespace verilune {

// Qt's graphics for a program without windows: an application object on the offscreen
// platform, made only when none exists yet (the desktop program has its own). Fonts come from
// the system's font configuration either way, so the pages drawn are the same.
class OffscreenGraphics {
public:
    OffscreenGraphics();
    ~OffscreenGraphics();
    OffscreenGraphics(const OffscreenGraphics&) = delete;
    OffscreenGraphics& operator=(const OffscreenGraphics&) = delete;

private:
    // The application object keeps references to its arguments for its whole life.
    int argumentCount_ = 1;
    char programName_[13] = "verilune-cli";
    char* arguments_[2] = {programName_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace verilune
