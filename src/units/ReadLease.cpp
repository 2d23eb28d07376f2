/*
 * Takes a read lease on construction and gives it back on destruction, the answer fixed at the
 * start deciding whether there is one to give back.
 */
#include "ReadLease.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>

namespace verilune {

namespace {

ReadLease::Answer Take(int fd) {
    // Chosen before the lease is taken, so that no notice about it can arrive as SIGIO.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0) {
        return ReadLease::Answer::Unknown;
    }
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        return ReadLease::Answer::Granted;
    }
    return errno == EAGAIN ? ReadLease::Answer::Refused : ReadLease::Answer::Unknown;
}

} // namespace

ReadLease::ReadLease(int fd) : fd_(fd), answer_(Take(fd)) {}

ReadLease::~ReadLease() {
    if (answer_ == Answer::Granted) {
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
    }
}

} // namespace verilune
