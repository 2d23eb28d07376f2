/*
 * Keeps unsaved work under the first free numbered name and pairs each such file with a lock file
 * that shows whether its instance still runs. Offer and Claim both walk the numbers from 1: Offer
 * looks for names that hold a file, Claim for names that hold none. The lock taken there stays in
 * lock_, and its presence decides whether writes and removals have a file to act on. The mutex
 * covers whole writes, so a Release waits for one under way and then removes its file.
 */
#include "RecoveryFile.h"

#include <filesystem>
#include <new>

#include <unistd.h>

namespace verilune {

namespace {

// "recovery.dtf" for the first instance, "recovery-2.dtf" for the second, ...
std::string InstanceName(const std::string& first, int instance, const char* extension) {
    // The stem drops the extension of the given name: "recovery.dtf" with instance 2 and ".lock"
    // gives "recovery-2.lock" in the same folder.
    const std::filesystem::path path(first);
    std::string name = (path.parent_path() / path.stem()).string();
    if (instance > 1) {
        name += "-" + std::to_string(instance);
    }
    return name + extension;
}

} // namespace

RecoveryFile::~RecoveryFile() {
    // A file left for the next start keeps its lock file, which the system unlocks as we go.
    if (lock_ && WhatIsAt(FileName(instance_)) == NameHolds::Nothing) {
        lock_->RemoveAndRelease();
    }
}

std::string RecoveryFile::FileName(int instance) const {
    return InstanceName(platform_.RecoveryFileName(), instance, ".dtf");
}

std::string RecoveryFile::LockName(int instance) const {
    return InstanceName(platform_.RecoveryFileName(), instance, ".lock");
}

std::string RecoveryFile::Offer(const std::string& question) {
    std::error_code unknown;
    const std::string first = platform_.RecoveryFileName();
    // Without the folder nothing can have been kept, so no lock is tried; creating it is left to
    // Claim.
    if (first.empty() ||
        !std::filesystem::is_directory(std::filesystem::path(first).parent_path(), unknown)) {
        return {};
    }
    for (int instance = 1; instance <= MaxInstances; ++instance) {
        const std::string fileName = FileName(instance);
        const NameHolds holds = WhatIsAt(fileName);
        if (holds == NameHolds::SomethingElse) {
            platform_.ShowError("The recovery file " + fileName +
                                " is not a plain file; it is left alone.");
            continue;
        }
        if (holds == NameHolds::Nothing) {
            continue;
        }
        // A file whose lock another instance holds is that instance's, alive.
        std::optional<FileLock> lock = FileLock::TryTake(LockName(instance));
        if (!lock) {
            continue;
        }
        if (platform_.AskRestoreRecovery(question)) {
            offered_ = fileName;
            // Held from here on, so that no other instance offers the file while this one reads
            // it.
            offeredLock_ = std::move(lock);
            instance_ = instance;
            return fileName;
        }
        // The file goes before its lock: the other way round, an instance starting in between
        // could offer the refused file again.
        std::filesystem::remove(fileName, unknown);
        lock->RemoveAndRelease();
    }
    return {};
}

void RecoveryFile::Restored() {
    const std::lock_guard<std::mutex> guard(mutex_);
    lock_ = std::move(offeredLock_);
    offeredLock_.reset();
    // From this state on RemoveOwn deletes the file, although this run has not written it.
    state_ = State::Restored;
}

std::string RecoveryFile::Prepare() {
    const std::lock_guard<std::mutex> guard(mutex_);
    return Claim();
}

std::string RecoveryFile::Claim() {
    const std::string first = platform_.RecoveryFileName();
    // An empty text also comes back when the platform names no place, so callers that need a file
    // must check lock_ as well.
    if (first.empty() || lock_) {
        return {};
    }
    const std::string problem = PreparePrivateFolder(std::filesystem::path(first).parent_path());
    if (!problem.empty()) {
        return problem;
    }
    for (int instance = 1; instance <= MaxInstances; ++instance) {
        // A name that holds a file (one not offered, or not a plain file) is left alone.
        if (WhatIsAt(FileName(instance)) != NameHolds::Nothing) {
            continue;
        }
        if (std::optional<FileLock> lock = FileLock::TryTake(LockName(instance))) {
            lock_ = std::move(lock);
            instance_ = instance;
            return {};
        }
    }
    return "no free recovery file in " + std::filesystem::path(first).parent_path().string();
}

std::uint64_t RecoveryFile::Generation() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return generation_;
}

std::string RecoveryFile::OwnFileName() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return lock_ ? FileName(instance_) : std::string();
}

bool RecoveryFile::WriteOwn(const Writer& write) noexcept {
    try {
        // Claiming again here lets a later write succeed after Prepare has failed.
        if (!Claim().empty() || !lock_) {
            return false;
        }
        write(FileName(instance_));
        return true;
    } catch (...) {
        return false;
    }
}

bool RecoveryFile::Write(const Writer& write, std::uint64_t generation) noexcept {
    const std::lock_guard<std::mutex> guard(mutex_);
    // A copy taken at generation 3 is outdated once a Release has made it 4. Dropping it counts as
    // success, since no unsaved work is lost; a kept file is likewise not overwritten by an
    // autosave.
    if (generation != generation_ || state_ == State::Kept) {
        return true;
    }
    if (!WriteOwn(write)) {
        return false;
    }
    state_ = State::Written;
    return true;
}

bool RecoveryFile::Keep(const Writer& write) noexcept {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!WriteOwn(write)) {
        return false;
    }
    // Set only after a successful write; a failed one leaves the earlier state, so a file written
    // before is still removed by Release.
    state_ = State::Kept;
    return true;
}

void RecoveryFile::RemoveOwn() noexcept {
    // The lock stays held after the removal, so the next write uses the same name.
    if (lock_ && state_ != State::None) {
        try {
            std::error_code unknown;
            std::filesystem::remove(FileName(instance_), unknown);
        } catch (const std::bad_alloc&) {
        }
    }
    state_ = State::None;
}

void RecoveryFile::Release() noexcept {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Raised even when no file exists, as a copy may already be waiting to be written.
    ++generation_;
    RemoveOwn();
}

void RecoveryFile::ReleaseRestored() noexcept {
    const std::lock_guard<std::mutex> guard(mutex_);
    ++generation_;
    if (state_ != State::Kept) {
        RemoveOwn();
    }
}

} // namespace verilune
