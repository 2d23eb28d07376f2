/*
 * Gives a process without a Qt application one that needs no display.
 */
#include "OffscreenGraphics.h"

#include <QGuiApplication>

namespace verilune {

OffscreenGraphics::OffscreenGraphics() {
    if (QGuiApplication::instance() == nullptr) {
        // Set first, because the constructor below reads it to choose the platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argumentCount_, arguments_);
    }
}

OffscreenGraphics::~OffscreenGraphics() = default;

} // namespace verilune
