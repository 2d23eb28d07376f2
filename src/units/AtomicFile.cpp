#include "AtomicFile.h"

#include <cerrno>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Error.h"

namespace verilune {

namespace {

// Small enough that a large table goes out in many writes, large enough to cost nothing.
constexpr std::size_t FlushThreshold = std::size_t{16} << 10;

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void FailCreate(const std::string& path) {
    throw Error("Cannot create file " + path);
}

// Opens a fresh temporary file in the target's folder; its mode honours the umask, as the
// target's would when created directly.
int OpenTemporary(const std::string& path, std::string& tempPath) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string prefix = FolderOf(path) + "/." + BaseNameOf(path) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix + std::to_string(random() % 1000000000u) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    tempPath.clear();
    FailCreate(path);
}

} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    if (path_.empty() || path_.back() == '/') {
        FailCreate(path_);
    }
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0) {
        // An existing file we could not open for writing stays as it is.
        if (S_ISDIR(existing.st_mode) || ::access(path_.c_str(), W_OK) != 0) {
            FailCreate(path_);
        }
        mode_ = static_cast<int>(existing.st_mode & 07777);
        keepMode_ = true;
    }
    fd_ = OpenTemporary(path_, tempPath_);
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

void AtomicFile::FailWrite() {
    Discard();
    throw Error("Stream write error");
}

void AtomicFile::Write(std::string_view data) {
    if (fd_ < 0) {
        FailWrite();
    }
    pending_.append(data);
    if (pending_.size() >= FlushThreshold) {
        Flush();
    }
}

void AtomicFile::Flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t written = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            FailWrite();
        }
        done += static_cast<std::size_t>(written);
    }
    pending_.clear();
}

void AtomicFile::Commit() {
    if (fd_ < 0) {
        FailWrite();
    }
    Flush();
    if (keepMode_ && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) {
        FailWrite();
    }
    if (::fsync(fd_) != 0) {
        FailWrite();
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        FailWrite();
    }
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        Discard();
        FailCreate(path_);
    }
    tempPath_.clear();
    // Make the rename itself durable; a folder that cannot be synced changes nothing for us.
    const int folder = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace verilune
