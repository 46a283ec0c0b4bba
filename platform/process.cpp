/*
 * Starts child programs through posix_spawn and waits for their end. A request becomes argument
 * and environment arrays, redirections and attributes; the process id that the spawn yields is
 * what the wait takes, and runProcess does the two in a row. A caller that uses startProcess alone
 * still has to wait for the child, or it normally remains as a zombie after it ends.
 */
#include "process.h"

#include "failure_text.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace lm::platform {

namespace {

std::vector<std::string>
mergedEnvironment(const std::vector<std::pair<std::string, std::string>> &extra)
{
    std::vector<std::string> env;
    for (char **e = environ; e && *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        // The comparison takes in the "=", so a key TMP replaces "TMP=/a" but leaves "TMPDIR=/b"
        // alone.
        for (const auto &[k, v] : extra)
            if (entry.compare(0, k.size() + 1, k + "=") == 0)
                replaced = true;
        if (!replaced)
            env.push_back(std::move(entry));
    }
    for (const auto &[k, v] : extra)
        env.push_back(k + "=" + v);
    return env;
}

} // namespace

Result<pid_t> startProcess(const ProcessRequest &request)
{
    if (request.program.empty() || request.program.front() != '/')
        return Result<pid_t>::failure(
            processFailureText(ProcessFailure::NotAbsolute, request.program));
    if (::access(request.program.c_str(), X_OK) != 0)
        return Result<pid_t>::failure(
            processFailureText(ProcessFailure::Start, request.program, errno));

    // argv and envp hold bare pointers into `program`, `args` and `env`, so these strings must be
    // complete before the pointers are taken and stay unchanged until posix_spawn returns. A null
    // pointer ends each array.
    std::vector<std::string> env = mergedEnvironment(request.environment);
    std::vector<char *> argv;
    std::string program = request.program;
    argv.push_back(program.data());
    std::vector<std::string> args = request.arguments;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Made as the shell's ">" makes a file, before the change of folder, so that a relative name
    // is one of ours; a file that cannot be made fails the start.
    for (const auto &[fd, path] : {std::pair{STDOUT_FILENO, &request.outputFile},
                                   std::pair{STDERR_FILENO, &request.errorFile}})
        if (!path->empty())
            posix_spawn_file_actions_addopen(
                &actions, fd, path->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (!request.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Tests for a value, not for non-zero, since 0 asks for a new group. Without the flag the
    // group set here would be ignored.
    if (request.processGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, *request.processGroup);
    }
    pid_t pid = 0;
    // The error number is the return value; posix_spawn does not promise to set errno.
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return Result<pid_t>::failure(processFailureText(ProcessFailure::Start, program, rc));
    return pid;
}

Result<int> waitForProcessExit(pid_t pid)
{
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, 0);
        if (r == pid)
            break;
        // A signal handled in this process can interrupt the wait before the child has ended, so
        // wait again.
        if (r < 0 && errno == EINTR)
            continue;
        return Result<int>::failure(processFailureText(ProcessFailure::Wait, {}, errno));
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child killed by SIGKILL (9) gives 137, and so does one that exits with 137 by itself.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

Result<int> runProcess(const ProcessRequest &request)
{
    auto pid = startProcess(request);
    if (!pid)
        return Result<int>::failure(pid.error());
    return waitForProcessExit(*pid);
}

bool isExecutableFile(const std::string &path)
{
    if (path.empty() || path.front() != '/')
        return false;

    struct stat st
    {};

    // The S_ISREG test is needed because access with X_OK also succeeds for a folder that may be
    // searched.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)
           && ::access(path.c_str(), X_OK) == 0;
}

} // namespace lm::platform
