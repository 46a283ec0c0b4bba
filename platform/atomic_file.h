#pragma once

#include "result.h"

#include <string>
#include <string_view>

namespace lm::platform {

/// Writes `bytes` to `path` whole: into a temporary file in the same folder, flushed, then renamed
/// over `path`, so an interrupted write leaves the old file intact. A symbolic link at `path` is
/// followed: its target is written that way and the link stays. A file that is replaced keeps
/// its mode. Fails, leaving it as it is, when the target is read-only (no write permission bit,
/// or not writable by this user) or is not a plain file (a folder, a device, a FIFO).
Status writeFileAtomically(const std::string &path, std::string_view bytes);

/// Reads a whole file as bytes.
Result<std::string> readFileBytes(const std::string &path);

bool fileExists(const std::string &path);

/// What stands at a path, links followed.
enum class FileKind {
    Missing,
    Plain,
    Folder,
    Device,
    Fifo,
    Other
};
FileKind fileKind(const std::string &path);
bool removeFile(const std::string &path);

} // namespace lm::platform
