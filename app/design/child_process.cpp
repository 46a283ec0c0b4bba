/*
 * Starts and waits for child programs and sets up the temporary folder they share with this
 * process. The folder travels through the TMPDIR environment variable, so the session folder has
 * to be made before any child that should inherit it is started.
 */
#include "app/design/child_process.h"

#include "platform/folders.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>

namespace lm::design {

std::string TemporaryDirectory()
{
    return platform::systemTemporaryDirectory();
}

platform::Result<std::string> CreateSessionTemporaryDirectory()
{
    auto folder = platform::createPrivateTemporaryDirectory("lamina");
    if (!folder)
        return folder;
    // The final 1 makes setenv replace a TMPDIR that is already set.
    if (::setenv("TMPDIR", folder->c_str(), 1) != 0)
        return platform::Result<std::string>::failure(
            "nie można ustawić zmiennej środowiska TMPDIR na folder " + *folder);
    return folder;
}

platform::Result<pid_t> StartProgram(const std::string &fullPath,
                                     std::vector<std::string> arguments,
                                     platform::WindowStyle style)
{
    platform::ProcessRequest request;
    request.program = fullPath;
    request.arguments = std::move(arguments);
    request.style = style;
    return platform::startProcess(request);
}

Flag WaitForProcess(pid_t pid, std::uint32_t timeoutMs)
{
    if (pid <= 0)
        return kFalse;
    if (timeoutMs == kInfinite)
        return platform::waitForProcessExit(pid).ok() ? kTrue : kFalse;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 at once while the child runs. A return equal to pid also reaps the
        // child, so a second wait for it would fail.
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return kTrue;
        // An interrupted call is no failure: it falls through to the deadline test and is tried
        // again.
        if (r < 0 && errno != EINTR)
            return kFalse;
        if (Clock::now() >= deadline)
            return kTrue; // the time-out passed; the wait itself did not fail
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace lm::design
