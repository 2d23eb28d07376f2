#include "MenuKeysFirst.h"

#include <algorithm>

#include <QKeyEvent>

namespace verilune {

MenuKeysFirst::MenuKeysFirst(std::vector<QKeySequence> menuKeys, QObject* parent)
    : QObject(parent), menuKeys_(std::move(menuKeys)) {}

bool MenuKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    const bool menuKey = std::any_of(menuKeys_.begin(), menuKeys_.end(),
                                     [&](const QKeySequence& key) { return key == pressed; });
    if (!menuKey) {
        return false;
    }
    // An override that nobody accepts lets the shortcut run. While a modal window blocks the
    // menu, the key then reaches the control as an ordinary key press.
    event->ignore();
    return true;
}

} // namespace verilune
