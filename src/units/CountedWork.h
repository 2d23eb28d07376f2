#pragma once

#include <algorithm>
#include <cstdint>

#include "WorkProgress.h"

namespace verilune {

// Long work of a known number of steps (cells, rules, written nodes), such as a file export:
// its fraction is reported, and a stop looked at, about Checks times over the whole and once
// more at its end, so that the look costs nothing beside the steps however many there are. A
// stop asked for raises WorkStopped, before the work puts anything in place.
class CountedWork {
public:
    static constexpr std::uint64_t Checks = 256;

    CountedWork(WorkProgress& progress, std::uint64_t steps)
        : progress_(progress), steps_(steps), batch_(std::max<std::uint64_t>(1, steps / Checks)),
          nextCheck_(batch_) {}

    void Advance(std::uint64_t steps = 1) {
        done_ += steps;
        if (done_ >= nextCheck_) {
            Check();
        }
    }

    // The last look, once every step is done: a stop asked for during the last batch still
    // counts.
    void Finish() {
        if (checkedAt_ != done_) {
            Check();
        }
    }

private:
    void Check() {
        progress_.Report(
            steps_ == 0 ? 1.0
                        : std::min(1.0, static_cast<double>(done_) / static_cast<double>(steps_)),
            {});
        checkedAt_ = done_;
        nextCheck_ = done_ + batch_;
        StopIfAsked(progress_);
    }

    WorkProgress& progress_;
    const std::uint64_t steps_;
    const std::uint64_t batch_;
    std::uint64_t nextCheck_;
    std::uint64_t done_ = 0;
    std::uint64_t checkedAt_ = UINT64_MAX; // none yet
};

} // namespace verilune
