#pragma once

// The hand-run benchmarks measure other processes: each case runs in a forked child, which
// execs a program or returns its exit status, and its wall time and peak resident size are taken
// from wait4.

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lm::bench {

struct Measured
{
    double seconds = 0;
    double peakBytes = 0;
    int status = -1;
};

/// Runs `child` in a forked process and measures it. The peak counts from the fork, so the
/// parent should stay small.
inline Measured measure(const std::function<int()> &child)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(child());
    Measured m;
    int status = 0;

    struct rusage usage
    {};

    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
        m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m;
}

/// Execs `program` with `arguments`, `environment` added to the child's own, and its output
/// discarded. Returns only when the exec fails.
inline int execProgram(const std::string &program,
                       const std::vector<std::string> &arguments,
                       const std::vector<std::string> &environment)
{
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : environment)
        ::putenv(const_cast<char *>(e.c_str()));
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(program.c_str(), argv.data());
    return 127;
}

} // namespace lm::bench
