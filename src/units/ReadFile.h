#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

#include "Error.h"

namespace verilune {

// The system calls every file read of the program goes through. The program uses System(); a
// test hands the readers a subclass that fails a read, reports a wrong size or changes the file
// between two reads or while the reader waits for a writer.
class FileReadCalls {
public:
    virtual ~FileReadCalls() = default;
    virtual int Open(const char* path) const;
    virtual int Stat(const char* path, struct stat& info) const;
    virtual int StatOpen(int fd, struct stat& info) const;
    // pread: the bytes read, 0 at the end, -1 with errno on a failure.
    virtual ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) const;
    virtual void Close(int fd) const;
    virtual void Wait(std::chrono::milliseconds time) const;
    // True when some process, this one included, has the file open for writing; false when none
    // has, or when the system cannot tell (a file of another user, a file system without
    // leases).
    virtual bool OpenForWriting(int fd) const;

    static const FileReadCalls& System();
};

// Raised inside a read when the file is seen to change part way; ReadConsistently starts over.
class FileChangedWhileRead : public std::exception {
public:
    const char* what() const noexcept override { return "the file changed while it was read"; }
};

// One regular file, open for reading: "Cannot open file %s" for anything else (a folder, a named
// pipe, a device), so that no reader can hang on a pipe or read a device without end. It remembers
// what the file looked like when opened, so that a reader can tell whether it changed since.
class ReadableFile {
public:
    ReadableFile(std::string path, const FileReadCalls& calls);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    std::uint64_t Size() const { return static_cast<std::uint64_t>(opened_.st_size); }
    // The whole file: exactly Size() bytes, or "Cannot open file %s" when a read fails or the
    // file holds more or fewer bytes than its size says (a file that is not what it claims,
    // such as the files of /proc); "The file %s is too large to open." beyond maxSize.
    std::string ReadAll(std::size_t maxSize) const;
    // length bytes from begin, handed to take a piece at a time; a failing read is "Cannot open
    // file %s", an end before length bytes a change of the file.
    template <typename Take>
    void ReadRange(std::uint64_t begin, std::uint64_t length, Take take) const;
    // True while the file's identity, size and times are those it was opened with. A change of
    // the link count explains a new status time: the file replaced by another (as `mv` does) is
    // unlinked, and still holds what it held.
    bool Unchanged() const;
    // A writer has the file open: what was read may be a piece of what it is writing.
    bool BeingWritten() const { return calls_.OpenForWriting(fd_); }

    [[noreturn]] void FailOpen() const;

private:
    std::size_t ReadPiece(char* buffer, std::size_t size, std::uint64_t offset) const;

    std::string path_;
    const FileReadCalls& calls_;
    int fd_ = -1;
    struct stat opened_ {};
};

// Runs read(file) on the file opened afresh until the file has stayed unchanged from its opening
// to the end of the read, at most MaxReadAttempts times; a file that keeps changing is refused
// with "The file %s changed while it was read.". Nothing of a failed attempt is kept.
//
// A writer at work shows as a file that changes, or as an empty or unfinished file that reads
// consistently in the gap between two of its writes. So a read is taken only when the file stays
// as read for a pause after it, and no writer has it open then, wherever that cannot be told
// apart: after the file was seen to change, when the read refuses the file, and when
// finished(result) says that it looks cut short. Once a change was seen, a refusal only means
// that the writer was not done yet. A writer that holds the file open keeps the read from being
// taken however long it stops between two writes; where the system cannot tell, the pause
// alone decides.
constexpr int MaxReadAttempts = 3;
constexpr std::chrono::milliseconds WriterPause{50};
template <typename Read, typename Finished>
auto ReadConsistently(const std::string& path, const FileReadCalls& calls, Read read,
                      Finished finished) {
    bool changeSeen = false;
    for (int attempt = 1; attempt <= MaxReadAttempts; ++attempt) {
        if (changeSeen) {
            calls.Wait(WriterPause);
        }
        try {
            const ReadableFile file(path, calls);
            const auto settled = [&](bool doubtful) {
                if (!file.Unchanged()) {
                    return false;
                }
                if (doubtful) {
                    calls.Wait(WriterPause);
                }
                return !doubtful || (file.Unchanged() && !file.BeingWritten());
            };
            try {
                auto result = read(file);
                if (settled(changeSeen || !finished(result))) {
                    return result;
                }
            } catch (const Error&) {
                if (!changeSeen && settled(true)) {
                    throw;
                }
            }
        } catch (const FileChangedWhileRead&) {
        } catch (const Error&) {
            if (!changeSeen) {
                throw;
            }
        }
        changeSeen = true;
    }
    throw Error("The file " + path + " changed while it was read.");
}

template <typename Read>
auto ReadConsistently(const std::string& path, const FileReadCalls& calls, Read read) {
    return ReadConsistently(path, calls, read, [](const auto&) { return true; });
}

// The whole content of a regular file, read consistently: "Cannot open file %s" when it cannot be
// read, and a clear refusal when it holds more than maxSize bytes, so that no file can make us
// allocate without bound.
std::string ReadWholeFile(const std::string& path, std::size_t maxSize,
                          const FileReadCalls& calls = FileReadCalls::System());

template <typename Take>
void ReadableFile::ReadRange(std::uint64_t begin, std::uint64_t length, Take take) const {
    std::string piece(std::size_t{1} << 16, '\0');
    while (length > 0) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), length));
        const std::size_t got = ReadPiece(piece.data(), wanted, begin);
        if (got == 0) {
            throw FileChangedWhileRead();
        }
        begin += got;
        length -= got;
        take(std::string_view(piece.data(), got));
    }
}

} // namespace verilune
