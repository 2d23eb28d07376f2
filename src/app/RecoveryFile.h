#pragma once

#include <functional>
#include <string>

#include "Platform.h"

namespace verilune {

// The recovery file: the unsaved table that a run ended from outside (by a signal) kept in the
// platform's data folder, for the next start to offer. It knows whether the file belongs to
// this run, so that only a file this run restored or kept is ever removed. How the main form
// uses it:
// - at start, Offer asks the user and gives the name of a file to restore (a refused one is
//   removed); once the table is back, Restored;
// - when the document goes (a save, or a prompt past which it is dropped), Release;
// - when the program is closed through the save prompt, ReleaseRestored;
// - when it is ended without the prompt, Keep writes the document there, whole or not at all.
class RecoveryFile {
public:
    explicit RecoveryFile(Platform& platform) : platform_(platform) {}

    // The file to restore when one is there and the user asks for it back; empty otherwise.
    std::string Offer(const std::string& question);
    void Restored() { state_ = State::Restored; }
    // The document of this run has been saved or given up: a file restored or kept for it has
    // served. Never fails; a file left behind is offered again at the next start.
    void Release() noexcept;
    // The program closes past the save prompt: a restored file has served, a kept one stays.
    void ReleaseRestored() noexcept;
    // Writes the document through write into the recovery file, making its folder first. False
    // when there is no recovery file or it could not be written; nothing is shown.
    bool Keep(const std::function<void(const std::string& fileName)>& write) noexcept;

private:
    // Not ours, ours to remove once the user has saved or closed (restored from it), or kept for
    // the next start (written as the program ends).
    enum class State { NotOurs, Restored, Kept };

    Platform& platform_;
    State state_ = State::NotOurs;
};

} // namespace verilune
