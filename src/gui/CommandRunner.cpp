/*
 * Runs a function on a worker thread while a nested event loop keeps the calling GUI thread alive.
 * The worker leaves its fraction and status in a mutex-guarded object on run's stack, and a timer
 * in the loop copies them into the dialog; the stop flag travels the other way, through an atomic.
 * The thread's finished signal ends the loop, and run then waits for the thread, so the shared
 * object outlives its use there. An exception from the work is carried across and raised again in
 * the caller.
 */
#include "CommandRunner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include "CursorScope.h"
#include "InputHold.h"
#include "QtPlatform.h"

namespace verilune {

// Written by the work's thread, read by the GUI thread's timer.
class SharedProgress : public WorkProgress {
public:
    // An empty status keeps the last line, so work can report a bare fraction without blanking the
    // text.
    void Report(double fraction, const std::string& status) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        fraction_ = fraction;
        if (!status.empty()) {
            status_ = status;
        }
    }
    // Relaxed order is enough, because the flag announces no other data that the worker would have
    // to see with it.
    bool StopRequested() const override { return stop_.load(std::memory_order_relaxed); }

    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    void read(double& fraction, std::string& status) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        fraction = fraction_;
        status = status_;
    }

private:
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    double fraction_ = UnknownFraction;
    std::string status_;
};

namespace {

constexpr int BarSteps = 1000;
constexpr int RefreshMs = 100;

// The progress dialog. It blocks nothing by itself (the input hold does), so that the main
// window's close button can still ask to stop the work.
class ProgressWindow {
public:
    ProgressWindow(const QString& status, bool stoppable, QWidget& parent)
        : dialog_(status, stoppable ? QStringLiteral("Cancel") : QString(), 0, 0, &parent),
          bar_(new QProgressBar(&dialog_)), status_(status) {
        dialog_.setWindowTitle(QString::fromLatin1(QtPlatform::ApplicationTitle));
        dialog_.setWindowModality(Qt::NonModal);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        // Shown by the runner's own timer; the dialog's own showing depends on setValue calls.
        dialog_.setMinimumDuration(std::numeric_limits<int>::max());
        bar_->setRange(0, 0);
        dialog_.setBar(bar_);
        if (!stoppable) {
            dialog_.setCancelButton(nullptr);
        }
        dialog_.hide();
    }

    QProgressDialog& dialog() { return dialog_; }

    // The bar and line set directly: QProgressDialog::setValue would handle events itself.
    void show(double fraction, const std::string& status) {
        // A negative fraction gives the busy bar, which Qt draws for the range 0 to 0. Otherwise
        // 0.5 sets 500 of 1000 steps, and 1.2 is held at 1000.
        if (fraction < 0) {
            bar_->setRange(0, 0);
        } else {
            bar_->setRange(0, BarSteps);
            bar_->setValue(static_cast<int>(std::min(fraction, 1.0) * BarSteps));
        }
        const QString text = status.empty() ? status_ : QString::fromStdString(status);
        // Work goes on reporting until it notices the stop; its lines must not replace
        // "Stopping...".
        if (dialog_.labelText() != text && !stopping_) {
            dialog_.setLabelText(text);
        }
    }

    void showStopping() {
        stopping_ = true;
        dialog_.setLabelText(QStringLiteral("Stopping..."));
        dialog_.show();
    }

private:
    QProgressDialog dialog_;
    QProgressBar* bar_;
    QString status_;
    bool stopping_ = false;
};

} // namespace

CommandRunner::CommandRunner(QWidget& window) : QObject(&window), window_(window) {}

void CommandRunner::requestStop() {
    // stoppable() implies running(), so progress_ is not null here; a request between runs is
    // ignored.
    if (stoppable()) {
        progress_->requestStop();
    }
}

bool CommandRunner::run(const QString& status, bool stoppable,
                        const std::function<void(WorkProgress&)>& work) {
    SharedProgress progress;
    // Both rollbacks also act when the error is raised again below, so progress_ never keeps
    // pointing at a finished run's stack.
    const QScopedValueRollback<SharedProgress*> current(progress_, &progress);
    const QScopedValueRollback<bool> canStop(stoppable_, stoppable);
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        // An exception that left the thread's function would end the program, so it is kept for
        // the GUI thread.
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    QEventLoop loop;
    // The signal comes from the worker's thread, so the quit is queued: work that ends before exec
    // has begun still ends the loop.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    const InputHold hold(window_);
    ProgressWindow window(status, stoppable, window_);
    if (stoppable) {
        // The dialog hides itself on Cancel; it stays up, saying so, until the work has ended.
        connect(&window.dialog(), &QProgressDialog::canceled, &loop, [this, &window] {
            requestStop();
            window.showStopping();
        });
    }
    QTimer refresh;
    refresh.setInterval(RefreshMs);
    connect(&refresh, &QTimer::timeout, &loop, [&] {
        double fraction = 0;
        std::string line;
        progress.read(fraction, line);
        window.show(fraction, line);
    });
    QTimer delay;
    delay.setSingleShot(true);
    // A coarse timer may fire some 5% early.
    delay.setTimerType(Qt::PreciseTimer);
    // The refresh starts only with the dialog, so work shorter than the delay shows neither.
    connect(&delay, &QTimer::timeout, &loop, [&] {
        window.dialog().show();
        refresh.start();
        emit progressShown();
    });
    {
        const CursorScope busy(Qt::BusyCursor);
        worker->start();
        delay.start(ProgressDelayMs);
        loop.exec();
        // finished is emitted slightly before the thread has really ended. The wait closes that
        // gap, and makes the worker's write to failure visible to the read below.
        worker->wait();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // False even if the work reached its end after the stop was asked for.
    return !progress.StopRequested();
}

} // namespace verilune
