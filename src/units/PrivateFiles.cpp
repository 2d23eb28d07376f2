/*
 * Handles files kept for one user: their folder, a lock file and files replaced whole. Folder
 * problems come back as text, a lock that cannot be had as an empty optional, and failed writes as
 * Error. A written file gathers data in memory, passes it to a temporary file in pieces, and takes
 * its final name by a rename at commit. Descriptors and temporary paths are owned by the objects,
 * where -1 and an empty path mean there is nothing left to clean up.
 */
#include "PrivateFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Error.h"

namespace verilune {

namespace {

constexpr std::size_t FlushThreshold = std::size_t{64} << 10;
constexpr mode_t PrivateFolderMode = 0700;
constexpr mode_t PrivateFileMode = 0600;

std::string FolderOf(const std::string& path) {
    // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so the result can always be
    // opened as a folder.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string RandomTag() {
    std::random_device random;
    // Two 32-bit values as eight hex digits each make 16 characters, plus the closing NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    return text;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

std::string PreparePrivateFolder(const std::string& folder) {
    std::error_code error;
    // A failure here is not looked at: if the parent is still missing, the mkdir below fails and
    // gives the reason.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), error);
    if (::mkdir(folder.c_str(), PrivateFolderMode) != 0 && errno != EEXIST) {
        return folder + ": " + std::strerror(errno);
    }
    struct stat status {};
    // lstat looks at the name itself, so a link to a folder is refused by the next check.
    if (::lstat(folder.c_str(), &status) != 0) {
        return folder + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return folder + " is not a folder";
    }
    if (status.st_uid != ::geteuid()) {
        return folder + " belongs to another user";
    }
    // The mask takes in the setuid, setgid and sticky bits too, so a folder of mode 02700 is also
    // set back to 0700.
    if ((status.st_mode & 07777) != PrivateFolderMode &&
        ::chmod(folder.c_str(), PrivateFolderMode) != 0) {
        return folder + ": " + std::strerror(errno);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return folder + ": " + std::strerror(errno);
    }
    return {};
}

std::optional<FileLock> FileLock::TryTake(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, PrivateFileMode);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    // An flock belongs to the open file description, not the process, which is why a second open
    // in the same program is refused. LOCK_NB makes that refusal immediate instead of waiting.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return FileLock(path, fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock
// that has moved here.
FileLock::FileLock(FileLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void FileLock::RemoveAndRelease() noexcept {
    if (fd_ < 0) {
        return;
    }
    ::unlink(path_.c_str());
    ::close(std::exchange(fd_, -1));
}

NameHolds WhatIsAt(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can be at the name.
        // Other failures, such as a folder that may not be searched, leave the answer unknown and
        // count as something else, which stops a commit.
        return errno == ENOENT || errno == ENOTDIR ? NameHolds::Nothing : NameHolds::SomethingElse;
    }
    return S_ISREG(status.st_mode) ? NameHolds::PlainFile : NameHolds::SomethingElse;
}

PrivateFile::PrivateFile(std::string path) : path_(std::move(path)) {
    const std::string folder = FolderOf(path_);
    const std::string base = path_.substr(path_.find_last_of('/') + 1);
    // Only a name already taken is worth another random tag; any other error would come back, so
    // it ends the tries at once. The temporary file sits in the target's folder because a rename
    // works only within one file system.
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        tempPath_ = folder + "/." + base + "~" + RandomTag() + ".tmp";
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     PrivateFileMode);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        tempPath_.clear();
        Fail();
    }
    // The mode is exact whatever the umask allowed.
    ::fchmod(fd_, PrivateFileMode);
}

PrivateFile::~PrivateFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    // The path is still set unless Commit got through its rename, so an abandoned or failed write
    // removes its temporary file here.
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
    }
}

void PrivateFile::Fail() const {
    throw Error("Cannot create file " + path_);
}

void PrivateFile::Flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        // A write may take only part of the data, so the loop goes on from the bytes done, and a
        // call interrupted by a signal is repeated.
        const ssize_t written = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw Error("Stream write error");
        }
        done += static_cast<std::size_t>(written);
    }
    pending_.clear();
}

void PrivateFile::Write(std::string_view data) {
    pending_.append(data);
    // With 65,000 bytes pending, 1,000 more make 66,000, which passes the threshold of 65,536, and
    // all of it is written. Smaller amounts wait for a later Write or for Commit.
    if (pending_.size() >= FlushThreshold) {
        Flush();
    }
}

void PrivateFile::Commit() {
    Flush();
    // The data must be on disk before the rename, or a crash could leave the name on an incomplete
    // file. The descriptor is given up before close reports, so the destructor cannot close it
    // twice.
    if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0) {
        throw Error("Stream write error");
    }
    // A rename replaces the name itself, never what a link there points to; the check keeps a
    // link or anything else found in the file's place where it is.
    if (WhatIsAt(path_) == NameHolds::SomethingElse ||
        ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        Fail();
    }
    // The temporary name no longer exists after the rename; clearing it keeps the destructor from
    // unlinking it.
    tempPath_.clear();
    // Syncing the folder makes the rename itself last through a crash. The new file is already in
    // place, so the result does not decide whether Commit succeeds.
    SyncFolder(FolderOf(path_));
}

} // namespace verilune
