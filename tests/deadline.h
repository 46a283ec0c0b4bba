#pragma once

// A time limit for tests of code that, when it is wrong, never returns (a read that waits on a
// FIFO, a read of an endless device): the code runs in a child process in a process group of its
// own, and a group that spins past its CPU time limit, or still waits at the far later wall limit,
// is killed whole, so the hang fails its test instead of holding the whole run, while a sound run
// on a busy machine passes. Whatever way the guard returns, and however the test binary ends,
// nothing of the group runs on.

#include "platform/process.h"
#include "platform/result.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/prctl.h>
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

/// A child the guard started, in a process group of its own that a keeper leads: a fork of the
/// test binary that only waits, every signal blocked, and kills the group when the test binary
/// ends. A child out of the test binary's group no longer gets the end of that group (Ctrl+C, a
/// CI runner's stop), and a test binary killed outright runs no handler or atexit of its own: the
/// kernel's parent-death signal reaches the keeper either way. While the keeper stands, unreaped,
/// the group's number can belong to no other group, so the guard may always end the group by it.
/// The keeper's parent is the thread that started it: that thread waits for the child, as
/// runWithin and returnsWithin do.
struct GuardedChild
{
    pid_t pid = -1;   ///< the child
    pid_t group = -1; ///< its process group, the keeper's own number
};

namespace detail {

/// Starts the keeper of a new process group and returns its number. Between fork and its end it
/// makes only system calls, as a fork of a program with threads must.
inline platform::Result<pid_t> startKeeper()
{
    const pid_t parent = ::getpid();
    const pid_t keeper = ::fork();
    if (keeper < 0)
        return platform::Result<pid_t>::failure("cannot fork the keeper of the child's group");
    if (keeper == 0) {
        sigset_t all;
        ::sigfillset(&all);
        ::sigprocmask(SIG_SETMASK, &all, nullptr);
        ::setpgid(0, 0);
        // Nothing of the test binary is held open: a pipe or a file of a test, or the output
        // that ctest reads to its end.
        if (::close_range(0, ~0U, 0) != 0)
            for (int fd = 0; fd < 1024; ++fd)
                ::close(fd);
        // Any signal wakes the wait, the child's to its group too: only a new parent, the test
        // binary gone, ends it. A parent already gone before the signal was asked for is seen
        // at the first look.
        ::prctl(PR_SET_PDEATHSIG, SIGHUP);
        while (::getppid() == parent)
            ::sigwaitinfo(&all, nullptr);
        ::kill(0, SIGKILL);
        ::_exit(0);
    }
    // Set on both sides: the group must stand before the child joins it.
    ::setpgid(keeper, keeper);
    return keeper;
}

/// Kills the group of `child`, and the child itself should it have left the group, and waits
/// until nothing of the group runs; then reaps the child, unless it is not `waitable` (it is no
/// child of ours), and the keeper. The child's wait status; none when it was not reaped.
inline std::optional<int> endGroup(const GuardedChild &child, bool waitable)
{
    if (child.group <= 0) // a kill of group 0 would be one of our own group
        return std::nullopt;
    ::kill(-child.group, SIGKILL);
    // The keeper itself, should it lead no group: its number is ours until it is reaped.
    ::kill(child.group, SIGKILL);
    waitable = waitable && child.pid > 0;
    if (waitable)
        ::kill(child.pid, SIGKILL);
    // A killed process ends at once but for a moment in the kernel.
    const auto ending = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (groupState(child.group).running && std::chrono::steady_clock::now() < ending)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::optional<int> status;
    int waited = 0;
    pid_t reaped = -1;
    while (waitable && (reaped = ::waitpid(child.pid, &waited, 0)) < 0 && errno == EINTR) {
    }
    if (reaped == child.pid)
        status = waited;
    while (::waitpid(child.group, nullptr, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace detail

/// Starts a program as platform::startProcess does, in a process group of its own under a keeper.
/// A program that could not be put in that group is ended before it has done anything.
inline platform::Result<GuardedChild> startWithin(platform::ProcessRequest request)
{
    using R = platform::Result<GuardedChild>;
    const platform::Result<pid_t> keeper = detail::startKeeper();
    if (!keeper)
        return R::failure(keeper.error());
    request.processGroup = *keeper;
    const platform::Result<pid_t> pid = platform::startProcess(request);
    if (!pid) {
        detail::endGroup({-1, *keeper}, false);
        return R::failure(pid.error());
    }
    const GuardedChild child{*pid, *keeper};
    // The start returns once the program runs: it has had no time to start one of its own.
    if (::getpgid(child.pid) != child.group) {
        detail::endGroup(child, true);
        return R::failure("the child is not in the process group of its keeper");
    }
    return child;
}

/// Waits for `child` until it ends, or kills its group once the group has used `limit` of CPU
/// time or `wallLimit` has passed. A process the child started, or left running, belongs to the
/// group: its time counts, and it is ended with the child. Whatever way it returns, nothing of
/// the group runs on and the child is reaped. The child's exit status (128 + signal for one a
/// signal ended), or the reason there is none.
inline platform::Result<int> waitWithin(const GuardedChild &child,
                                        std::chrono::milliseconds limit = kLimit,
                                        std::chrono::milliseconds wallLimit = kWallLimit)
{
    using R = platform::Result<int>;
    const auto end = std::chrono::steady_clock::now() + wallLimit;
    const auto seconds = [](std::chrono::milliseconds ms) {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ms).count());
    };
    std::string failure;
    bool waitable = true;
    for (int round = 0;; ++round) {
        // Not waited for yet: the ended child is reaped with the rest of its group.
        siginfo_t info{};
        const int waited =
            ::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (waited == 0 && info.si_pid == child.pid)
            break;
        if (waited != 0 && errno != EINTR) {
            waitable = false;
            failure = "cannot wait for the child";
            break;
        }
        if (std::chrono::steady_clock::now() >= end)
            failure = "still running after " + seconds(wallLimit) + " s: killed";
        else if (round % 20 == 0 && groupState(child.group).cpuTime >= limit)
            failure = "still running after " + seconds(limit) + " s of CPU time: killed";
        if (!failure.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::optional<int> status = detail::endGroup(child, waitable);
    if (!failure.empty())
        return R::failure(failure);
    if (!status)
        return R::failure("cannot wait for the child");
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
}

/// Runs a program as platform::runProcess does, in a process group of its own, within the limit.
inline platform::Result<int> runWithin(platform::ProcessRequest request,
                                       std::chrono::milliseconds limit = kLimit,
                                       std::chrono::milliseconds wallLimit = kWallLimit)
{
    const platform::Result<GuardedChild> child = startWithin(std::move(request));
    if (!child)
        return platform::Result<int>::failure(child.error());
    return waitWithin(*child, limit, wallLimit);
}

/// Runs `body` in a forked child and hands back the text it returns, or the reason there is
/// none (it did not end within the limit, or it crashed). Only the text crosses back: the body's
/// own expectations would be lost with the child.
inline platform::Result<std::string> returnsWithin(const std::function<std::string()> &body,
                                                   std::chrono::milliseconds limit = kLimit,
                                                   std::chrono::milliseconds wallLimit = kWallLimit)
{
    using R = platform::Result<std::string>;
    const platform::Result<pid_t> keeper = detail::startKeeper();
    if (!keeper)
        return R::failure(keeper.error());
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        detail::endGroup({-1, *keeper}, false);
        return R::failure("no pipe");
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        detail::endGroup({-1, *keeper}, false);
        return R::failure("cannot fork");
    }
    if (pid == 0) {
        // Nothing of the body runs outside the group, where the guard could not end it.
        if (::setpgid(0, *keeper) != 0)
            ::_exit(127);
        ::close(pipeEnds[0]);
        const std::string text = body();
        // The texts are short: they fit the pipe, so the write does not wait for the parent.
        const bool written =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    // Set on both sides: the guard may look at the group before the child has joined it.
    ::setpgid(pid, *keeper);
    ::close(pipeEnds[1]);
    const platform::Result<int> status = waitWithin({pid, *keeper}, limit, wallLimit);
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
