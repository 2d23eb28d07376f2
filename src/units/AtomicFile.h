#pragma once

#include <string>
#include <string_view>

namespace verilune {

// Writes a file whole or not at all. The data goes to a temporary file beside the target, which
// replaces the target only once it is completely written and synced to disk; until Commit the
// target is untouched, and a writer that is destroyed without a successful Commit removes its
// temporary file. The replacement keeps the old file's permission bits.
//
// Errors carry the platform's texts: "Cannot create file %s" when the file cannot be made (no
// folder, no rights, the target read-only or a folder), "Stream write error" when the data
// cannot be written in full.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view data);
    void Commit();

private:
    void Flush();
    void Discard() noexcept;
    [[noreturn]] void FailWrite();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    int mode_ = 0;
    bool keepMode_ = false;
    std::string pending_;
};

} // namespace verilune
