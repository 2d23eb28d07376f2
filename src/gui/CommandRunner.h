#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "units/WorkProgress.h"

class QWidget;

namespace verilune {

class SharedProgress;

// Runs a command's long work off the GUI thread, one at a time. While the work runs, the GUI
// thread goes on painting and resizing the window in a local event loop, the user's input for
// the main window is held (InputHold), and after half a second a progress dialog shows how far
// the work has come (a bar where a fraction is known, a busy bar otherwise), with a Cancel for
// work that can be stopped. The document is the caller's to change, on the GUI thread, once
// run has returned.
class CommandRunner : public QObject {
    Q_OBJECT

public:
    static constexpr int ProgressDelayMs = 500;

    explicit CommandRunner(QWidget& window);

    // Runs work and returns when it has ended; an error it raised is raised again here. False
    // when a stop was asked for while it ran.
    bool run(const QString& status, bool stoppable, const std::function<void(WorkProgress&)>& work);

    bool running() const { return progress_ != nullptr; }
    // Whether the running work can be stopped.
    bool stoppable() const { return running() && stoppable_; }
    // Asks the running work to stop, as its Cancel does.
    void requestStop();

signals:
    // The progress dialog has appeared.
    void progressShown();

private:
    QWidget& window_;
    SharedProgress* progress_ = nullptr;
    bool stoppable_ = false;
};

} // namespace verilune
