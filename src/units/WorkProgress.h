#pragma once

#include <exception>
#include <string>

namespace verilune {

// What long work (a Reduce all, a Minimize, a file of a million rules) is told as it runs, from
// whichever thread runs it: how far it has come, and whether the user has asked it to stop. The
// work looks at StopRequested now and then and ends soon after it turns true; what it leaves then
// is for its caller to take or to drop.
class WorkProgress {
public:
    static constexpr double UnknownFraction = -1;

    virtual ~WorkProgress() = default;
    // fraction from 0 to 1, or UnknownFraction; status one line on what the work does now (empty:
    // the line it was started with).
    virtual void Report(double fraction, const std::string& status) = 0;
    virtual bool StopRequested() const = 0;
};

// Raised by work that has stopped part way because a stop was asked for, where it has nothing
// whole to leave (a file half written is removed, never put in place). Its caller catches it:
// it is no error to show.
class WorkStopped : public std::exception {
public:
    const char* what() const noexcept override { return "Stopped"; }
};

// For work that looks at the stop between steps of its own: raises WorkStopped once it is asked
// for.
inline void StopIfAsked(const WorkProgress& progress) {
    if (progress.StopRequested()) {
        throw WorkStopped();
    }
}

// Work that nobody watches and nobody stops: the command line's, and the tests'.
class UnwatchedWork : public WorkProgress {
public:
    void Report(double, const std::string&) override {}
    bool StopRequested() const override { return false; }
};

} // namespace verilune
