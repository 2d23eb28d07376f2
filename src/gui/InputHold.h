#pragma once

#include <QObject>

class QWidget;

namespace verilune {

// While it lives, the user's input meant for the main window is dropped: clicks, keys, the
// wheel, drags and the menu shortcuts, as for a window behind a modal dialog. A click or key
// aimed at the table as it was would otherwise land on another table once the running command
// has changed it, and a held key would start the command again and again. Painting, resizing,
// timers and every other window (the progress dialog, a question box) go on as usual; a close
// request still reaches the main window, which decides what it means.
class InputHold : public QObject {
public:
    explicit InputHold(const QWidget& window);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMainWindowInput(const QObject* watched) const;

    const QWidget& window_;
};

} // namespace verilune
