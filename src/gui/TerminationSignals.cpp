#include "TerminationSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace verilune {

namespace {

constexpr int Handled[] = {SIGTERM, SIGHUP};

// The socket the handler writes to; -1 while no instance lives. A handler can reach nothing
// else.
volatile sig_atomic_t handlerSocket = -1;

void OnSignal(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full socket already holds a byte that will end the program; this one may go.
    [[maybe_unused]] const ssize_t written = ::write(handlerSocket, &byte, 1);
    errno = savedErrno;
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : Handled) {
        sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (handlerSocket != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_) != 0) {
        return; // the signals keep their default: they end the program
    }
    ::fcntl(sockets_[1], F_SETFL, ::fcntl(sockets_[1], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    handlerSocket = sockets_[1];
    SetHandler(OnSignal);
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    SetHandler(SIG_DFL);
    handlerSocket = -1;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void TerminationSignals::readSignal() {
    unsigned char byte = 0;
    if (::read(sockets_[0], &byte, 1) == 1) {
        emit received(byte);
    }
}

} // namespace verilune
