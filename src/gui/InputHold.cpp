/*
 * Swallows user input for one window while the object lives. The constructor puts the filter on
 * qApp, so events for every object in the GUI thread pass eventFilter() first; it drops an event
 * when the type is input and the receiver belongs to the held window.
 */
#include "InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace verilune {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

InputHold::InputHold(const QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
}

InputHold::~InputHold() {
    qApp->removeEventFilter(this);
}

bool InputHold::isMainWindowInput(const QObject* watched) const {
    if (const auto* widget = qobject_cast<const QWidget*>(watched)) {
        return widget->window() == &window_;
    }
    // Qt hands native input to the QWindow before the widget under it, so both kinds of receiver
    // have to be recognised.
    if (const auto* window = qobject_cast<const QWindow*>(watched)) {
        return window == window_.windowHandle();
    }
    // The menu entries' shortcuts go to the entries themselves.
    return true;
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    return IsUserInput(event->type()) && isMainWindowInput(watched);
}

} // namespace verilune
