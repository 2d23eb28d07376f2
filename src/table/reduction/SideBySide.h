#pragma once

#include <future>
#include <utility>

namespace verilune {

// Runs two independent jobs at once, the first on another thread when the system gives one, and
// returns when both are done. An exception from either is passed on, after both have ended.
template <typename First, typename Second> void RunSideBySide(First&& first, Second&& second) {
    std::future<void> aside =
        std::async(std::launch::async | std::launch::deferred, std::forward<First>(first));
    std::forward<Second>(second)();
    aside.get();
}

} // namespace verilune
