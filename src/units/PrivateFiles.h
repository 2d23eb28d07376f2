#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace verilune {

// Files that are the program's own and nobody else's (the recovery files): in a folder of mode
// 0700 that belongs to the user, created new with mode 0600, never opened or replaced through a
// symbolic link. Whatever else is found in their place is left alone and reported.

// Makes the folder (its parents as usual) or checks the one there: a folder of the user's own,
// whose mode is then narrowed to 0700, that can be written. The reason it cannot serve, or an
// empty text.
std::string PreparePrivateFolder(const std::string& folder);

// A lock on a file of its own, held for as long as the object lives, by this one holder: a
// second holder in the same program is refused as one in another program is. The system lets
// go of it when the program ends, however it ends.
class FileLock {
public:
    // The lock file is made when missing; none when another holder has it, or when something
    // other than a plain file of the user's is in its place.
    static std::optional<FileLock> TryTake(const std::string& path);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Removes the lock file while still holding it, and lets go.
    void RemoveAndRelease() noexcept;

private:
    FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_ = -1;
};

// What is at a name: nothing, a plain file, or anything else (a link, a folder, a device).
enum class NameHolds { Nothing, PlainFile, SomethingElse };
NameHolds WhatIsAt(const std::string& path);

// Writes a private file whole or not at all: a new temporary file beside it (mode 0600, made
// with O_EXCL and O_NOFOLLOW), renamed over the name only when complete and synced, and only when
// the name holds nothing or a plain file; anything else there stays and the write fails with
// "Cannot create file %s". Until Commit the name is untouched; without it the temporary goes.
class PrivateFile {
public:
    explicit PrivateFile(std::string path);
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    void Write(std::string_view data);
    void Commit();

private:
    [[noreturn]] void Fail() const;
    void Flush();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    std::string pending_;
};

} // namespace verilune
