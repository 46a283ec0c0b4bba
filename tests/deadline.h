#pragma once

// A time limit for tests of code that, when it is wrong, never returns (a read that waits on a
// FIFO, a read of an endless device): the code runs in a child process, and a child that spins
// past its CPU time limit, or still waits at the far later wall limit, is killed, so the hang
// fails its test instead of holding the whole run, while a sound run on a busy machine passes.

#include "platform/process.h"
#include "platform/result.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lm::deadline {

/// The CPU time a guarded child may use. A child that spins is stopped by it, and a busy machine
/// does not stretch it as it stretches the wall clock: far above what any guarded run uses, even
/// under the sanitizers.
inline constexpr std::chrono::seconds kLimit{30};

/// A child that waits forever uses no CPU time, so the wall clock stops it: late enough that a
/// sound run on a machine loaded many times over its cores still ends first.
inline constexpr std::chrono::seconds kWallLimit{600};

/// The CPU time, user and system, the running process `pid` has used so far; zero when it cannot
/// be read (the process has just ended).
inline std::chrono::milliseconds cpuTimeOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return {};
    // The name in parentheses may hold blanks; the fields after it are counted from its end:
    // state is the first, utime the twelfth and stime the thirteenth.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    long long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12)
            ticks += std::atoll(field.c_str());
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    return std::chrono::milliseconds(perSecond > 0 ? ticks * 1000 / perSecond : 0);
}

/// How long a test waits for its window to become active, in ms: Qt's own 5 s can pass on a
/// loaded machine under the sanitizers, and a window that comes up ends the wait at once.
inline constexpr int kWindowActivationMs = 120000;

/// Waits for the child `pid` until it ends, or kills it once it has used `limit` of CPU time or
/// `wallLimit` has passed. Its exit status (128 + signal for one a signal ended), or the reason
/// there is none.
inline platform::Result<int> waitWithin(pid_t pid,
                                        std::chrono::milliseconds limit = kLimit,
                                        std::chrono::milliseconds wallLimit = kWallLimit)
{
    using R = platform::Result<int>;
    const auto end = std::chrono::steady_clock::now() + wallLimit;
    const auto seconds = [](std::chrono::milliseconds ms) {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ms).count());
    };
    int status = 0;
    for (int round = 0;; ++round) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return R::failure("cannot wait for the child");
        std::string overrun;
        if (std::chrono::steady_clock::now() >= end)
            overrun = "still running after " + seconds(wallLimit) + " s: killed";
        else if (round % 20 == 0 && cpuTimeOf(pid) >= limit)
            overrun = "still running after " + seconds(limit) + " s of CPU time: killed";
        if (!overrun.empty()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return R::failure(overrun);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Runs a program as platform::runProcess does, within the limit.
inline platform::Result<int> runWithin(const platform::ProcessRequest &request,
                                       std::chrono::milliseconds limit = kLimit,
                                       std::chrono::milliseconds wallLimit = kWallLimit)
{
    const platform::Result<pid_t> pid = platform::startProcess(request);
    if (!pid)
        return platform::Result<int>::failure(pid.error());
    return waitWithin(*pid, limit, wallLimit);
}

/// Runs `body` in a forked child and hands back the text it returns, or the reason there is
/// none (it did not end within the limit, or it crashed). Only the text crosses back: the body's
/// own expectations would be lost with the child.
inline platform::Result<std::string> returnsWithin(const std::function<std::string()> &body,
                                                   std::chrono::milliseconds limit = kLimit,
                                                   std::chrono::milliseconds wallLimit = kWallLimit)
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
    const platform::Result<int> status = waitWithin(child, limit, wallLimit);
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
