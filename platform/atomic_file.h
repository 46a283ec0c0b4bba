#pragma once

#include "result.h"

#include <string>
#include <string_view>

namespace lm::platform {

/// Writes `bytes` to `path` whole: into a temporary file in the same folder, flushed, then renamed
/// over `path`, so an interrupted write leaves the old file intact.
Status writeFileAtomically(const std::string &path, std::string_view bytes);

/// Reads a whole file as bytes.
Result<std::string> readFileBytes(const std::string &path);

bool fileExists(const std::string &path);
bool removeFile(const std::string &path);

} // namespace lm::platform
