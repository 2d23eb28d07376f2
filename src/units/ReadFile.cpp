#include "ReadFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Error.h"

namespace verilune {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string ReadWholeFile(const std::string& path, std::size_t maxSize) {
    const std::string cannotOpen = "Cannot open file " + path;
    // Opened without waiting, so that a named pipe nobody writes to cannot hang the program;
    // the reads below wait as usual, and such a pipe simply reads as empty.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        throw Error(cannotOpen);
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        throw Error(cannotOpen);
    }
    const auto tooLarge = [&] { throw Error("The file " + path + " is too large to open."); };
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > maxSize) {
        tooLarge();
    }

    std::string content;
    if (S_ISREG(info.st_mode)) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw Error(cannotOpen);
        }
        if (got == 0) {
            break;
        }
        // The file may grow while we read, or be a device without a size.
        if (static_cast<std::size_t>(got) > maxSize - content.size()) {
            tooLarge();
        }
        content.append(chunk, static_cast<std::size_t>(got));
    }
    return content;
}

} // namespace verilune
