#pragma once

#include "result.h"

#include <string>

namespace lm::platform {

/// The folder of the running executable, ending in "/".
std::string executableFolder();

/// `$TMPDIR` when set and not empty, else "/tmp/"; always ending in "/".
std::string systemTemporaryDirectory();

/// Creates a private folder (mode 0700, mkdtemp) under the system temporary folder for this
/// session and returns it ending in "/". The caller hands it to its child programs in TMPDIR.
/// When `$TMPDIR` names a folder that cannot take it (missing, not writable), the folder is made
/// under "/tmp/" instead; only when that fails too is the failure returned.
Result<std::string> createPrivateTemporaryDirectory(const std::string &prefix);

/// From now on a SIGTERM, SIGINT or SIGHUP removes `folder` and the files directly in it, then
/// ends the process as the signal would have. The handler only removes (it is async-signal-safe:
/// no allocation, no locks); nothing is saved. A later call replaces the folder; after an empty
/// one the signals end the process and remove nothing.
void removeFolderOnTerminationSignals(const std::string &folder);

/// Removes a folder and the files directly in it (the session folder holds no subfolders).
void removeFolderShallow(const std::string &folder);

/// `folder` with a trailing "/" added when it lacks one.
std::string withTrailingSlash(std::string folder);

} // namespace lm::platform
