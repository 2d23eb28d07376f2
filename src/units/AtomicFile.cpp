#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include "Error.h"
#include "FileAttributes.h"

namespace verilune {

namespace {

// Small enough that a large table goes out in many writes, large enough to cost nothing.
constexpr std::size_t FlushThreshold = std::size_t{16} << 10;
// The longest name a folder entry can have on the file systems we meet.
constexpr std::size_t MaxNameLength = 255;
// "~" + 8 hex digits + "." + 8 hex digits + ".tmp", and the leading ".".
constexpr std::size_t TemporaryNameExtra = 1 + 1 + 8 + 1 + 8 + 4;
constexpr int MaxLinkHops = 40;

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

std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// FNV-1a: the same tag for the same name in every run.
std::uint32_t NameTag(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// The file a chain of symbolic links ends at; the path itself when it is no link (or missing:
// a dangling link's target is created).
bool ResolveLinks(std::string& path) {
    std::vector<char> target(PATH_MAX + 1);
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return true;
        }
        if (static_cast<std::size_t>(length) >= target.size()) {
            return false;
        }
        const std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return false;
}

bool WriteAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // The close's own result: a write the system deferred can fail only here.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), target_(path_) {
    if (path_ == StandardOutput) {
        stream_ = true;
        fd_ = STDOUT_FILENO;
        return;
    }
    if (path_.empty() || path_.back() == '/' || !ResolveLinks(target_)) {
        FailCreate();
    }
    folder_ = FolderOf(target_);
    const std::string base = BaseNameOf(target_);
    tempPrefix_ =
        "." + base.substr(0, MaxNameLength - TemporaryNameExtra) + "~" + Hex8(NameTag(base)) + ".";

    exists_ = ::stat(target_.c_str(), &existing_) == 0;
    if (exists_) {
        // An existing file we could not open for writing stays as it is.
        if (S_ISDIR(existing_.st_mode) || ::access(target_.c_str(), W_OK) != 0) {
            FailCreate();
        }
        // Another name of the same file, a device or a pipe would be split off or replaced by a
        // plain file.
        inPlace_ = !S_ISREG(existing_.st_mode) || existing_.st_nlink > 1;
    }
    if (!inPlace_ && !OpenTemporary()) {
        // A folder that refuses new files may still hold a file the user can write.
        if (!exists_ || (errno != EACCES && errno != EPERM)) {
            FailCreate();
        }
        inPlace_ = true;
    }
    if (!inPlace_ && exists_ && !TakeTargetsOwnerAndMode()) {
        Discard();
        inPlace_ = true;
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::OpenTemporary() {
    std::random_device seed;
    std::mt19937 random(seed());
    // The target's permission bits from the first byte on (the umask can only narrow them), so
    // that the copy is never readable by anyone who may not read the file itself.
    const mode_t mode = exists_ ? (existing_.st_mode & 0777) : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ =
            folder_ + "/" + tempPrefix_ + Hex8(static_cast<std::uint32_t>(random())) + ".tmp";
        fd_ = ::open(tempPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            // Held until the writer is done: a lock nobody holds marks a save that died.
            ::flock(fd_, LOCK_EX | LOCK_NB);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    const int error = errno;
    tempPath_.clear();
    errno = error;
    return false;
}

bool AtomicFile::TakeTargetsOwnerAndMode() {
    struct stat made {};
    if (::fstat(fd_, &made) != 0) {
        return false;
    }
    if ((made.st_uid != existing_.st_uid || made.st_gid != existing_.st_gid) &&
        ::fchown(fd_, existing_.st_uid, existing_.st_gid) != 0) {
        return false;
    }
    // After the owner: a change of owner clears the set-user and set-group bits. The attributes
    // last: the ACL among them sets the group bits of the mode anew.
    return ::fchmod(fd_, existing_.st_mode & 07777) == 0 && CopyExtendedAttributes(target_, fd_);
}

void AtomicFile::Discard() noexcept {
    if (fd_ >= 0 && !stream_) {
        ::close(fd_);
    }
    fd_ = -1;
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

void AtomicFile::FailCreate() const {
    throw Error("Cannot create file " + path_);
}

void AtomicFile::FailWrite() {
    Discard();
    throw Error("Stream write error");
}

void AtomicFile::Write(std::string_view data) {
    if (!inPlace_ && fd_ < 0) {
        FailWrite();
    }
    // A piece as large as the buffer goes out as it is, after what the buffer holds: the code
    // generator hands over pieces of its own, which copying would only buffer twice.
    if (!inPlace_ && data.size() >= FlushThreshold) {
        if (!pending_.empty()) {
            Flush();
        }
        if (!WriteAll(fd_, data)) {
            FailWrite();
        }
        return;
    }
    pending_.append(data);
    if (!inPlace_ && pending_.size() >= FlushThreshold) {
        Flush();
    }
}

void AtomicFile::Flush() {
    if (!WriteAll(fd_, pending_)) {
        FailWrite();
    }
    pending_.clear();
}

void AtomicFile::Commit() {
    if (stream_) {
        if (fd_ < 0) {
            FailWrite();
        }
        Flush();
        fd_ = -1;
        return;
    }
    if (inPlace_) {
        WriteInPlace();
        return;
    }
    ReplaceTarget();
}

void AtomicFile::ReplaceTarget() {
    if (fd_ < 0) {
        FailWrite();
    }
    Flush();
    if (::fsync(fd_) != 0) {
        FailWrite();
    }
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        // A file mounted into place cannot be replaced, only written.
        if (exists_ && (errno == EBUSY || errno == EXDEV)) {
            TakeBackTemporary();
            WriteInPlace();
            return;
        }
        Discard();
        FailCreate();
    }
    // The file is written: nothing from here on may report a failure, or allocate.
    tempPath_.clear();
    const int fd = std::exchange(fd_, -1);
    ::close(fd);
    RemoveStaleTemporaries();
}

void AtomicFile::TakeBackTemporary() {
    struct stat written {};
    if (::fstat(fd_, &written) != 0) {
        FailWrite();
    }
    pending_.resize(static_cast<std::size_t>(written.st_size));
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t got =
            ::pread(fd_, pending_.data() + done, pending_.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            FailWrite();
        }
        done += static_cast<std::size_t>(got);
    }
    Discard();
}

void AtomicFile::WriteInPlace() {
    const bool regular = S_ISREG(existing_.st_mode);
    // A pipe without a reader is refused rather than waited for.
    Descriptor file(
        ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? 0 : O_NONBLOCK)));
    if (file.Get() < 0) {
        FailCreate();
    }
    if (!regular) {
        const int flags = ::fcntl(file.Get(), F_GETFL);
        if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
            !WriteAll(file.Get(), pending_) || !file.Close()) {
            FailWrite();
        }
        return;
    }
    // Whatever can be known to fail is tried before the first byte changes: the size limit and
    // the space on the disk.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        pending_.size() > limit.rlim_cur) {
        FailWrite();
    }
    const auto size = static_cast<off_t>(pending_.size());
    if (size > 0 && ::fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)) {
        FailWrite();
    }
    if (!WriteAll(file.Get(), pending_) || ::ftruncate(file.Get(), size) != 0 ||
        ::fsync(file.Get()) != 0 || !file.Close()) {
        FailWrite();
    }
    RemoveStaleTemporaries();
}

void AtomicFile::RemoveStaleTemporaries() const noexcept {
    // Make the rename durable first; a folder that cannot be synced changes nothing for us.
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    ::fsync(folder);
    DIR* entries = ::fdopendir(::dup(folder));
    while (entries != nullptr) {
        const dirent* entry = ::readdir(entries);
        if (entry == nullptr) {
            break;
        }
        const std::string_view name(entry->d_name);
        if (name.size() != tempPrefix_.size() + 12 ||
            name.compare(0, tempPrefix_.size(), tempPrefix_) != 0 ||
            name.substr(name.size() - 4) != ".tmp") {
            continue;
        }
        // A temporary file whose lock is free belongs to no save that is still running.
        const int stale =
            ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (stale < 0) {
            continue;
        }
        struct stat info {};
        if (::fstat(stale, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(stale, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(folder, entry->d_name, 0);
        }
        ::close(stale);
    }
    if (entries != nullptr) {
        ::closedir(entries);
    }
    ::close(folder);
}

} // namespace verilune
