#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform.h"
#include "units/PrivateFiles.h"

namespace verilune {

// The recovery files: the unsaved table of each running instance of the program, in the
// platform's data folder, for a later start to offer once that instance has ended without the
// save prompt (a signal, a crash, kill -KILL). Each instance keeps its own file ("recovery.dtf",
// "recovery-2.dtf", ...) and holds a lock on it (the same name with ".lock") while it runs, so
// that a start offers only the files of instances that have ended, and two instances never
// write one file. The files are private (units/PrivateFiles.h): a link or anything else in
// their place is left alone and reported. How the main form uses it:
// - at start, Offer asks about each ended instance's file in turn and gives the name of the one
//   to restore (a refused one is removed); once the table is back, Restored makes it this
//   instance's own. Prepare then claims an own file and tells why unsaved work cannot be kept,
//   if it cannot (the report is shown once, at start);
// - Write puts the document into the own file, whole or not at all, from any thread (the
//   autosave); Keep does so as the program ends without the prompt, and the file then stays;
// - when the document goes (a save, or a prompt past which it is dropped), Release removes the
//   own file; when the program is closed through the save prompt, ReleaseRestored does, unless
//   the file was kept.
class RecoveryFile {
public:
    using Writer = std::function<void(const std::string& fileName)>;
    static constexpr int MaxInstances = 64;

    explicit RecoveryFile(Platform& platform) : platform_(platform) {}
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // The file to restore when an ended instance left one and the user asks for it back; empty
    // otherwise. Files that are no plain files are reported.
    std::string Offer(const std::string& question);
    void Restored();
    // Claims the own file; the reason it cannot be kept, or an empty text.
    std::string Prepare();

    // Counts every Release: a write from a copy taken before the last Release is dropped.
    std::uint64_t Generation() const;
    bool Write(const Writer& write, std::uint64_t generation) noexcept;
    bool Keep(const Writer& write) noexcept;

    void Release() noexcept;
    void ReleaseRestored() noexcept;

    // This instance's file, empty before one is claimed.
    std::string OwnFileName() const;

private:
    enum class State { None, Restored, Written, Kept };

    std::string FileName(int instance) const;
    std::string LockName(int instance) const;
    // With the mutex held: claims the own file unless there is one; the reason it cannot, or
    // an empty text.
    std::string Claim();
    bool WriteOwn(const Writer& write) noexcept;
    void RemoveOwn() noexcept;

    Platform& platform_;
    mutable std::mutex mutex_;
    std::optional<FileLock> lock_;
    int instance_ = 0;
    std::string offered_;
    std::optional<FileLock> offeredLock_;
    State state_ = State::None;
    std::uint64_t generation_ = 0;
};

} // namespace verilune
