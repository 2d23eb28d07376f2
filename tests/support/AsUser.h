#pragma once

#include <functional>
#include <vector>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace verilune::testing_support {

// Runs body in a child process as the user and group given, a member of `groups`; true when the
// body returned true there.
inline bool AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                   const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool became = ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 &&
                            ::setuid(uid) == 0;
        bool done = false;
        try {
            done = became && body();
        } catch (...) {
        }
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace verilune::testing_support
