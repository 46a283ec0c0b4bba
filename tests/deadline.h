#pragma once

// A time limit for tests of code that, when it is wrong, never returns (a read that waits on a
// FIFO, a read of an endless device): the code runs in a child process that leads a process group
// of its own, and a group that spins past its CPU time limit, or still waits at the far later wall
// limit, is killed whole, so the hang fails its test instead of holding the whole run, while a
// sound run on a busy machine passes.

#include "platform/process.h"
#include "platform/result.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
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

/// What /proc tells of the processes of one group at a moment.
struct GroupState
{
    /// The CPU time, user and system, its processes have used, with that of the children they
    /// have waited for (a child that ended and was waited for no longer stands in /proc).
    std::chrono::milliseconds cpuTime{};
    bool running = false; ///< a process of the group has not ended yet
};

/// The state of the process group `group`, from every process of /proc that belongs to it.
inline GroupState groupState(pid_t group)
{
    GroupState state;
    long long ticks = 0;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue; // it has just ended
        // The name in parentheses may hold blanks; the fields after it are counted from its end:
        // the state is the first, the group the third, the own user and system time the twelfth
        // and thirteenth, the waited-for children's the fourteenth and fifteenth.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 1));
        std::string field;
        char processState = '?';
        long long processTicks = 0;
        bool member = false;
        for (int i = 1; i <= 15 && fields >> field; ++i) {
            if (i == 1)
                processState = field.front();
            else if (i == 3)
                member = std::atoll(field.c_str()) == group;
            else if (i >= 12)
                processTicks += std::atoll(field.c_str());
        }
        if (!member)
            continue;
        ticks += processTicks;
        // A zombie has ended, waited for or not.
        if (processState != 'Z' && processState != 'X')
            state.running = true;
    }
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    state.cpuTime = std::chrono::milliseconds(perSecond > 0 ? ticks * 1000 / perSecond : 0);
    return state;
}

/// How long a test waits for its window to become active, in ms: Qt's own 5 s can pass on a
/// loaded machine under the sanitizers, and a window that comes up ends the wait at once.
inline constexpr int kWindowActivationMs = 120000;

/// Waits for the child `leader`, which leads a process group of its own, until it ends, or kills
/// its group once the group has used `limit` of CPU time or `wallLimit` has passed. A process the
/// child started, or left running, belongs to the group: its time counts, and it is ended with
/// the child, so that nothing of the run goes on after the guard has returned. The child's exit
/// status (128 + signal for one a signal ended), or the reason there is none.
inline platform::Result<int> waitWithin(pid_t leader,
                                        std::chrono::milliseconds limit = kLimit,
                                        std::chrono::milliseconds wallLimit = kWallLimit)
{
    using R = platform::Result<int>;
    // Killing the group of a process that leads none would kill another group: ours, say.
    if (::getpgid(leader) != leader)
        return R::failure("the child leads no process group of its own");
    const auto end = std::chrono::steady_clock::now() + wallLimit;
    const auto seconds = [](std::chrono::milliseconds ms) {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ms).count());
    };
    std::string overrun;
    for (int round = 0;; ++round) {
        // Not waited for yet: while the ended child stands as a zombie, its group's number
        // belongs to no other group.
        siginfo_t info{};
        const int waited =
            ::waitid(P_PID, static_cast<id_t>(leader), &info, WEXITED | WNOHANG | WNOWAIT);
        if (waited == 0 && info.si_pid == leader)
            break;
        if (waited != 0 && errno != EINTR)
            return R::failure("cannot wait for the child");
        if (std::chrono::steady_clock::now() >= end)
            overrun = "still running after " + seconds(wallLimit) + " s: killed";
        else if (round % 20 == 0 && groupState(leader).cpuTime >= limit)
            overrun = "still running after " + seconds(limit) + " s of CPU time: killed";
        if (!overrun.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(-leader, SIGKILL);
    // A killed process ends at once but for a moment in the kernel.
    const auto ending = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (groupState(leader).running && std::chrono::steady_clock::now() < ending)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int status = 0;
    while (::waitpid(leader, &status, 0) < 0)
        if (errno != EINTR)
            return R::failure("cannot wait for the child");
    if (!overrun.empty())
        return R::failure(overrun);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Runs a program as platform::runProcess does, in a process group of its own, within the limit.
inline platform::Result<int> runWithin(platform::ProcessRequest request,
                                       std::chrono::milliseconds limit = kLimit,
                                       std::chrono::milliseconds wallLimit = kWallLimit)
{
    request.ownProcessGroup = true;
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
        ::setpgid(0, 0);
        ::close(pipeEnds[0]);
        const std::string text = body();
        // The texts are short: they fit the pipe, so the write does not wait for the parent.
        const bool written =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    // Set on both sides: the guard may look at the group before the child has set it.
    ::setpgid(child, child);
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
