#include "Autosave.h"

#include <utility>

#include <QThread>

namespace verilune {

Autosave::Autosave(TfrmDecisionTableMain& main, std::function<bool()> commandRunning,
                   std::function<void()> reportFailure, QObject* parent)
    : QObject(parent), main_(main), commandRunning_(std::move(commandRunning)),
      reportFailure_(std::move(reportFailure)) {
    timer_.setInterval(intervalSeconds() * 1000);
    connect(&timer_, &QTimer::timeout, this, &Autosave::tick);
    timer_.start();
}

Autosave::~Autosave() {
    finish();
}

int Autosave::intervalSeconds() {
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("VERILUNE_AUTOSAVE_SECONDS", &valid);
    return valid && seconds > 0 ? seconds : DefaultSeconds;
}

void Autosave::finish() {
    // The program is ending: a failure is not worth a box any more.
    if (writer_) {
        writer_->wait();
        writer_.reset();
        copy_.reset();
    }
}

void Autosave::tick() {
    // A command's work may be changing a draft that becomes the document; the next tick takes
    // the document it leaves.
    if (writer_ || commandRunning_()) {
        return;
    }
    copy_ = main_.TakeRecoveryCopy();
    if (!copy_) {
        return;
    }
    writer_.reset(QThread::create([this] { writeFailed_ = !main_.WriteRecoveryCopy(*copy_); }));
    connect(writer_.get(), &QThread::finished, this, &Autosave::written);
    writer_->start();
}

void Autosave::written() {
    if (!writer_) {
        return;
    }
    writer_.reset();
    copy_.reset();
    if (writeFailed_ && !reported_) {
        reported_ = true;
        reportFailure_();
    }
}

} // namespace verilune
