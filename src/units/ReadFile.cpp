#include "ReadFile.h"

#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "ReadLease.h"

namespace verilune {

int FileReadCalls::Open(const char* path) const {
    // Without waiting: should the path have become a named pipe since it was looked at, the
    // open must not wait for a writer. The file is refused as a pipe right after.
    return ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

int FileReadCalls::Stat(const char* path, struct stat& info) const {
    return ::stat(path, &info);
}

int FileReadCalls::StatOpen(int fd, struct stat& info) const {
    return ::fstat(fd, &info);
}

ssize_t FileReadCalls::ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) const {
    return ::pread(fd, buffer, size, static_cast<off_t>(offset));
}

void FileReadCalls::Close(int fd) const {
    ::close(fd);
}

void FileReadCalls::Wait(std::chrono::milliseconds time) const {
    std::this_thread::sleep_for(time);
}

bool FileReadCalls::OpenForWriting(int fd) const {
    // Asked and let go at once.
    return ReadLease(fd).Result() == ReadLease::Answer::Refused;
}

const FileReadCalls& FileReadCalls::System() {
    static const FileReadCalls system;
    return system;
}

ReadableFile::ReadableFile(std::string path, const FileReadCalls& calls)
    : path_(std::move(path)), calls_(calls) {
    // A pipe, a device or a folder is refused before it is opened: opening some devices already
    // does something.
    struct stat named {};
    if (calls_.Stat(path_.c_str(), named) != 0 || !S_ISREG(named.st_mode)) {
        FailOpen();
    }
    fd_ = calls_.Open(path_.c_str());
    if (fd_ < 0 || calls_.StatOpen(fd_, opened_) != 0 || !S_ISREG(opened_.st_mode) ||
        opened_.st_size < 0) {
        FailOpen();
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) {
        calls_.Close(fd_);
    }
}

void ReadableFile::FailOpen() const {
    throw Error("Cannot open file " + path_);
}

std::size_t ReadableFile::ReadPiece(char* buffer, std::size_t size, std::uint64_t offset) const {
    for (;;) {
        const ssize_t got = calls_.ReadAt(fd_, buffer, size, offset);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            FailOpen();
        }
    }
}

std::string ReadableFile::ReadAll(std::size_t maxSize) const {
    if (Size() > maxSize) {
        throw Error("The file " + path_ + " is too large to open.");
    }
    std::string content(static_cast<std::size_t>(Size()), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const std::size_t got = ReadPiece(content.data() + done, content.size() - done, done);
        if (got == 0) {
            break;
        }
        done += got;
    }
    // The file must end where its size says: one byte more, or one less, and what was read is
    // not the file's content as it stands.
    char beyond = 0;
    if (done != content.size() || ReadPiece(&beyond, 1, done) != 0) {
        if (!Unchanged()) {
            throw FileChangedWhileRead();
        }
        FailOpen();
    }
    return content;
}

bool ReadableFile::Unchanged() const {
    struct stat now {};
    if (calls_.StatOpen(fd_, now) != 0) {
        FailOpen();
    }
    const bool sameStatusTime = now.st_ctim.tv_sec == opened_.st_ctim.tv_sec &&
                                now.st_ctim.tv_nsec == opened_.st_ctim.tv_nsec;
    return now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino &&
           now.st_size == opened_.st_size && now.st_mtim.tv_sec == opened_.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec &&
           (sameStatusTime || now.st_nlink != opened_.st_nlink);
}

std::string ReadWholeFile(const std::string& path, std::size_t maxSize,
                          const FileReadCalls& calls) {
    return ReadConsistently(path, calls,
                            [maxSize](const ReadableFile& file) { return file.ReadAll(maxSize); });
}

} // namespace verilune
