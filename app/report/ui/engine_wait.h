#pragma once

#include "platform/result.h"

#include <sys/types.h>

namespace lm::report {

/// Waits without time-out until the process ends while the program's windows keep repainting;
/// every input (mouse, keys, wheel, touch, a close request) meanwhile is swallowed, so nothing the
/// user does during the engine's run acts afterwards. Returns the exit status.
platform::Result<int> waitRepainting(pid_t pid);

/// How many input events the last waitRepainting swallowed (for the tests).
int swallowedInputEvents();

} // namespace lm::report
