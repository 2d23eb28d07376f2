#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QObject>
#include <QTimer>

#include "app/formMain.h"

class QThread;

namespace verilune {

// Keeps the document's unsaved work in this run's recovery file, so that a crash or kill -KILL
// loses at most one interval of it: every two minutes (VERILUNE_AUTOSAVE_SECONDS sets another
// interval), while the document holds unsaved work and no command runs, a copy is taken on the
// GUI thread and written on a thread of its own. A write that fails is reported once.
class Autosave : public QObject {
public:
    static constexpr int DefaultSeconds = 120;

    Autosave(TfrmDecisionTableMain& main, std::function<bool()> commandRunning,
             std::function<void()> reportFailure, QObject* parent);
    ~Autosave() override;

    // The interval in seconds: VERILUNE_AUTOSAVE_SECONDS when it is a positive number.
    static int intervalSeconds();

    // Waits for a write under way, so that the program's own last write comes after it.
    void finish();

private:
    void tick();
    void written();

    TfrmDecisionTableMain& main_;
    std::function<bool()> commandRunning_;
    std::function<void()> reportFailure_;
    QTimer timer_;
    std::unique_ptr<TfrmDecisionTableMain::RecoveryCopy> copy_;
    std::unique_ptr<QThread> writer_;
    std::atomic<bool> writeFailed_{false};
    bool reported_ = false;
};

} // namespace verilune
