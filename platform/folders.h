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
Result<std::string> createPrivateTemporaryDirectory(const std::string &prefix);

/// Removes a folder and the files directly in it (the session folder holds no subfolders).
void removeFolderShallow(const std::string &folder);

/// `folder` with a trailing "/" added when it lacks one.
std::string withTrailingSlash(std::string folder);

} // namespace lm::platform
