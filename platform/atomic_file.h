#pragma once

#include "result.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm::platform {

/// Writes `bytes` to `path` whole: into a temporary file in the same folder, flushed, then renamed
/// over `path`, so an interrupted write leaves the old file intact. A symbolic link at `path` is
/// followed: its target is written that way and the link stays. A file that is replaced keeps
/// its mode. Fails, leaving it as it is, when the target is read-only (no write permission bit,
/// or not writable by this user) or is not a plain file (a folder, a device, a FIFO). A failure
/// names `path` as given, and, when a link was followed, where the chain of links ends.
Status writeFileAtomically(const std::string &path, std::string_view bytes);

/// The most readFileBytes takes from one file. Every file the programs read stays far below it:
/// the largest, the metafile clipboard of a whole report, is a few MiB; the pictures, command
/// files, settings and language tables are below 1 MiB. Anything bigger is no file of ours, and
/// reading it whole would only exhaust the memory.
inline constexpr std::size_t kMaxReadFileSize = std::size_t{64} * 1024 * 1024;

/// Reads a whole regular file (links followed) as bytes. Fails at once, with the reason, for
/// anything else standing at `path` (a folder, a device, a FIFO: none is waited for) and for a
/// file above kMaxReadFileSize, also one that grows past it while it is read.
Result<std::string> readFileBytes(const std::string &path);
/// The same with the reader's own bound, `maxBytes` (at most kMaxReadFileSize): a file above it
/// is refused from its size alone, before anything of it is read.
Result<std::string> readFileBytes(const std::string &path, std::size_t maxBytes);

/// What tells one file as it stands from another however a path spells it, through links too:
/// the device it lies on and its inode there, and its size and the times its data and its inode
/// last changed, to the nanosecond. A file rewritten in place, or a new file given the inode of
/// one deleted, is told from the one that stood there before.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    auto operator<=>(const FileIdentity &) const = default;
};

/// The same, also telling in `opened` which file it opened: set whenever the file could be opened,
/// even when it is then refused or its read fails; empty when nothing could be opened.
Result<std::string>
readFileBytes(const std::string &path, std::size_t maxBytes, std::optional<FileIdentity> &opened);

/// The identity of the file at `path`, links followed; empty when nothing stands there.
std::optional<FileIdentity> fileIdentity(const std::string &path);

bool fileExists(const std::string &path);

/// What stands at a path, links followed.
enum class FileKind {
    Missing,
    Plain,
    Folder,
    Device,
    Fifo,
    Other,
    Unreachable ///< the system cannot tell: links in a loop or too many of them, a folder on the
                ///< way it may not search; `unreachableCause` says why
};
FileKind fileKind(const std::string &path);
/// Why nothing can be learnt of what stands at `path`, in the system error's own wording
/// ("zbyt wiele poziomów dowiązań symbolicznych"), for a path whose kind is Unreachable; empty
/// for any other.
std::string unreachableCause(const std::string &path);
bool removeFile(const std::string &path);

} // namespace lm::platform
