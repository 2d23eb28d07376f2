#pragma once

#include <functional>
#include <string>

#include "Platform.h"

namespace verilune {

// Runs work the user can stop, which leaves nothing of itself when stopped (WorkStopped): a
// stop is nothing to tell. True when the work ran to its end.
inline bool RunStoppableWork(Platform& platform, const std::string& status,
                             const std::function<void(WorkProgress&)>& work) {
    bool stopped = false;
    platform.RunLongWork(status, true, [&](WorkProgress& progress) {
        try {
            work(progress);
        } catch (const WorkStopped&) {
            stopped = true;
        }
    });
    return !stopped;
}

// Runs the writing of a file as long work the user can stop. The writer gives up before it puts
// the file in place (WorkStopped), so a stop leaves the old file whole and the folder as it was,
// and is nothing to tell (Save, the exports). True when the file was written.
inline bool RunStoppableWrite(Platform& platform, const std::string& status,
                              const std::function<void(WorkProgress&)>& write) {
    return RunStoppableWork(platform, status, write);
}

} // namespace verilune
