#pragma once

#include <vector>

#include <QKeySequence>
#include <QObject>

namespace verilune {

// Leaves the menu's keys to the menu: a text box would otherwise claim Ctrl+X (cut) and Ctrl+A
// (select all) before the menu bar sees them. Install it on every control of the pages.
class MenuKeysFirst : public QObject {
    Q_OBJECT

public:
    MenuKeysFirst(std::vector<QKeySequence> menuKeys, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QKeySequence> menuKeys_;
};

} // namespace verilune
