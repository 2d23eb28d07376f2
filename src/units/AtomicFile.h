#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

namespace verilune {

// Writes a file whole or not at all, and keeps it the user's file.
//
// The normal way: the data goes to a temporary file beside the target, created with the target's
// permission bits from its first byte and given the target's owner, group, ACL and extended
// attributes, which replaces the target only once it is completely written and synced to disk.
// Until Commit the target is untouched, and a writer that is destroyed without a successful
// Commit removes its temporary file. A symbolic link is followed: the file it names is saved,
// the link stays.
//
// Where a replacement would change which file the user has (a file with other hard links, an
// owner, group or attribute the user cannot give, a folder that refuses new files or a file
// mounted into place, a device or a pipe), the file is written in place instead: the whole
// content is held until Commit, space is reserved first, and every write is checked; a failure
// part way can then leave the file cut short.
//
// The temporary names are "." + the file's name (cut to fit) + "~" + a tag of the whole name +
// "." + a random part + ".tmp": every valid name has one, and a later save of the same file
// recognises and removes those that a save which died left behind.
//
// The name /dev/stdout is the process's standard output, as the system names it: written straight
// to that descriptor a piece at a time, every write checked, with no temporary file, since a
// stream can be neither replaced nor taken back. A writer checks its input before the first byte.
//
// Errors carry the platform's texts: "Cannot create file %s" when the file cannot be made (no
// folder, no rights, the target read-only or a folder), "Stream write error" when the data
// cannot be written in full.
class AtomicFile {
public:
    static constexpr const char* StandardOutput = "/dev/stdout";

    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view data);
    void Commit();

private:
    bool OpenTemporary();
    bool TakeTargetsOwnerAndMode();
    void Flush();
    void ReplaceTarget();
    void WriteInPlace();
    void TakeBackTemporary();
    void RemoveStaleTemporaries() const noexcept;
    void Discard() noexcept;
    [[noreturn]] void FailCreate() const;
    [[noreturn]] void FailWrite();

    std::string path_;   // as given, for the messages
    std::string target_; // the file saved: what a symbolic link names, or the path itself
    std::string folder_;
    std::string tempPrefix_;
    std::string tempPath_;
    int fd_ = -1;
    bool exists_ = false;
    bool inPlace_ = false;
    bool stream_ = false;
    struct stat existing_ {};
    std::string pending_;
};

} // namespace verilune
