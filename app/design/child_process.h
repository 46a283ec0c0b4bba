#pragma once

#include "app/design/design_data.h"
#include "platform/process.h"
#include "platform/result.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace lm::design {

/// The temporary folder, ending in "/": `$TMPDIR`, else "/tmp/". Once the session folder is
/// made it names that.
std::string TemporaryDirectory();

/// Makes this session's private temporary folder (mode 0700) under the system one and points
/// `TMPDIR` at it, so `TemporaryDirectory` names it and every child program inherits it.
/// Returns the folder, ending in "/".
platform::Result<std::string> CreateSessionTemporaryDirectory();

/// Starts a child program by its full path with an argument list (no shell, never through
/// PATH); returns its process id.
platform::Result<pid_t> StartProgram(const std::string &fullPath,
                                     std::vector<std::string> arguments,
                                     platform::WindowStyle style);

/// Every caller's time-out: wait until the process ends.
inline constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

/// Blocks until process `pid` ends or `timeoutMs` passes; kTrue unless the wait failed (a
/// process that cannot be waited for fails at once, and the caller goes on).
Flag WaitForProcess(pid_t pid, std::uint32_t timeoutMs);

} // namespace lm::design
