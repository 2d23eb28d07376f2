#pragma once

#include <QObject>

class QSocketNotifier;

namespace verilune {

// Turns SIGTERM and SIGHUP (a session ending, `kill`, a closed terminal) into a Qt signal on the
// event loop. The handler itself only writes one byte into a socket pair, which is all a signal
// handler may safely do; the notifier on the other end emits received() when the loop comes
// round. Only one instance may exist at a time: the handler knows its socket through one
// variable of this unit, set while the instance lives. While it lives the two signals no longer
// end the program by themselves.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    void readSignal();

    int sockets_[2] = {-1, -1}; // [0] read by the notifier, [1] written by the handler
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace verilune
