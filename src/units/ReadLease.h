#pragma once

namespace verilune {

// A read lease on a file open for reading, held while the object lives. The kernel grants one
// only while no process (this one included) has the file open for writing, which tells a reader
// whether a writer may be half way through the file. A writer that opens the file while the
// lease is held waits until it is let go; the kernel then tells the holder with SIGURG, which
// is ignored unless handled: the default, SIGIO, would end the program.
class ReadLease {
public:
    enum class Answer {
        Granted,
        // Some process has the file open for writing.
        Refused,
        // The system cannot tell: a file of another user, a file system without leases.
        Unknown,
    };

    explicit ReadLease(int fd);
    ~ReadLease();
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    Answer Result() const { return answer_; }

private:
    const int fd_;
    const Answer answer_;
};

} // namespace verilune
