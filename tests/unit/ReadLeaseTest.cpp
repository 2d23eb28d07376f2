// The read lease that tells a reader whether a writer has the file open: granted without one,
// refused with one, and harmless to its holder when a writer comes while it is held.
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestFiles.h"
#include "units/ReadLease.h"

namespace verilune {
namespace {

using namespace testing_support;

// The file open for reading, as a reader has it.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The signals blocked for as long as it lives, so that one the kernel sends stays pending.
class BlockedSignals {
public:
    explicit BlockedSignals(std::initializer_list<int> signals) {
        sigemptyset(&blocked_);
        for (const int signal : signals) {
            sigaddset(&blocked_, signal);
        }
        pthread_sigmask(SIG_BLOCK, &blocked_, &previous_);
    }
    ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;
    const sigset_t& blocked() const { return blocked_; }

private:
    sigset_t blocked_{};
    sigset_t previous_{};
};

TEST(ReadLease, IsGrantedWithoutAWriterAndRefusedWithOne) {
    TempFolder folder;
    const std::string path = folder.File("table.dtf");
    WriteBytes(path, "x");
    const OpenFile reader(path);
    ASSERT_GE(reader.fd(), 0);
    if (ReadLease(reader.fd()).Result() == ReadLease::Answer::Unknown) {
        GTEST_SKIP() << "no leases on this file system";
    }
    EXPECT_EQ(ReadLease(reader.fd()).Result(), ReadLease::Answer::Granted);
    const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(ReadLease(reader.fd()).Result(), ReadLease::Answer::Refused);
    ::close(writer);
    EXPECT_EQ(ReadLease(reader.fd()).Result(), ReadLease::Answer::Granted);
}

// Another process opens the file for writing while the lease is held: its open waits for the
// lease, and the holder is told with SIGURG, never with SIGIO, whose default ends the program.
TEST(ReadLease, AWriterThatComesMeanwhileWaitsAndTheHolderIsToldHarmlessly) {
    TempFolder folder;
    const std::string path = folder.File("table.dtf");
    WriteBytes(path, "x");
    const BlockedSignals pending({SIGURG, SIGIO});
    const OpenFile reader(path);
    ASSERT_GE(reader.fd(), 0);
    std::optional<ReadLease> lease(std::in_place, reader.fd());
    if (lease->Result() != ReadLease::Answer::Granted) {
        GTEST_SKIP() << "no leases on this file system";
    }
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::execl("/bin/sh", "sh", "-c", "echo y >> \"$0\"", path.c_str(), nullptr);
        ::_exit(127);
    }
    siginfo_t told{};
    const timespec patience{30, 0};
    EXPECT_EQ(sigtimedwait(&pending.blocked(), &told, &patience), SIGURG);
    sigset_t stillPending;
    sigpending(&stillPending);
    EXPECT_FALSE(sigismember(&stillPending, SIGIO));
    // The writer still waits for the lease.
    EXPECT_EQ(ReadBytes(path), "x");
    lease.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(path), "xy\n");
}

} // namespace
} // namespace verilune
