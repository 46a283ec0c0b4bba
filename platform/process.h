#pragma once

#include "result.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace lm::platform {

/// How a caller asks for a child's window to appear; recorded, without meaning on Linux.
enum class WindowStyle {
    Hidden,
    Minimised,
    Normal
};

struct ProcessRequest
{
    std::string program;                ///< full path; never searched in PATH
    std::vector<std::string> arguments; ///< passed as they are, no shell
    std::vector<std::pair<std::string, std::string>> environment; ///< added to or replacing ours
    std::string workingDirectory;                                 ///< empty: ours
    WindowStyle style = WindowStyle::Normal;
    /// The process group of our session the child joins, which its children join too, so that
    /// the group can be watched and ended whole (0: a new one it leads); none: ours.
    std::optional<pid_t> processGroup;
    std::string outputFile; ///< the file its standard output goes to, written over; empty: ours
    std::string errorFile;  ///< the same for its standard error
};

/// Starts a program by its full path with an argument list and no shell; returns its process id.
Result<pid_t> startProcess(const ProcessRequest &request);

/// Waits without time-out until the process ends; returns its exit status (128 + signal when it
/// was killed), or a failure when it cannot be waited for.
Result<int> waitForProcessExit(pid_t pid);

/// Starts and waits: the exit status, or why it could not be started.
Result<int> runProcess(const ProcessRequest &request);

/// True when `path` is an absolute path of a regular file we may execute.
bool isExecutableFile(const std::string &path);

} // namespace lm::platform
