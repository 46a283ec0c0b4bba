#pragma once

// Work done in a mount namespace of a child process of its own, so that what it mounts is seen by
// nobody else and goes when the child ends.

#include <functional>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm::testfiles {

/// What `work` returned, run in a child in a mount namespace of its own, after `prepare` has
/// made its mounts there (false: it could not); empty when the namespace or the mounts cannot be
/// made here (no privilege for them). The child ends without returning to the test.
inline std::optional<std::string> inOwnMountNamespace(const std::function<bool()> &prepare,
                                                      const std::function<std::string()> &work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    constexpr int kNoMount = 77;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(ends[0]);
        if (::unshare(CLONE_NEWNS) != 0
            || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !prepare())
            ::_exit(kNoMount);
        const std::string told = work();
        std::size_t sent = 0;
        while (sent < told.size()) {
            const ssize_t n = ::write(ends[1], told.data() + sent, told.size() - sent);
            if (n <= 0)
                ::_exit(1);
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string told;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return "(the child ended without telling)";
    if (WEXITSTATUS(status) == kNoMount)
        return std::nullopt;
    if (WEXITSTATUS(status) != 0)
        return "(the child could not tell)";
    return told;
}

} // namespace lm::testfiles
