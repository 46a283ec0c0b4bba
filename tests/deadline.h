#pragma once

// A time limit for tests of code that, when it is wrong, never returns (a read that waits on a
// FIFO, a read of an endless device): the code runs in a child process, and a child still
// running at the limit is killed, so the hang fails its test instead of holding the whole run.

#include "platform/process.h"
#include "platform/result.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lm::deadline {

/// Far above what any guarded run takes, even under the sanitizers on a loaded machine.
inline constexpr std::chrono::seconds kLimit{30};

/// Waits for the child `pid` at most `limit`, then kills it. Its exit status (128 + signal for
/// one a signal ended), or the reason there is none.
inline platform::Result<int> waitWithin(pid_t pid, std::chrono::milliseconds limit = kLimit)
{
    using R = platform::Result<int>;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return R::failure("cannot wait for the child");
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return R::failure(
                "still running after "
                + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count())
                + " s: killed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Runs a program as platform::runProcess does, within the limit.
inline platform::Result<int> runWithin(const platform::ProcessRequest &request,
                                       std::chrono::milliseconds limit = kLimit)
{
    const platform::Result<pid_t> pid = platform::startProcess(request);
    if (!pid)
        return platform::Result<int>::failure(pid.error());
    return waitWithin(*pid, limit);
}

/// Runs `body` in a forked child and hands back the text it returns, or the reason there is
/// none (it did not end within the limit, or it crashed). Only the text crosses back: the body's
/// own expectations would be lost with the child.
inline platform::Result<std::string> returnsWithin(const std::function<std::string()> &body,
                                                   std::chrono::milliseconds limit = kLimit)
{
    using R = platform::Result<std::string>;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return R::failure("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return R::failure("cannot fork");
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string text = body();
        // The texts are short: they fit the pipe, so the write does not wait for the parent.
        const bool written =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    const platform::Result<int> status = waitWithin(child, limit);
    std::string text;
    char buf[4096];
    ssize_t n = 0;
    while (status.ok() && (n = ::read(pipeEnds[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    if (!status)
        return R::failure(status.error());
    if (*status != 0)
        return R::failure("the child ended with status " + std::to_string(*status));
    return text;
}

} // namespace lm::deadline
