#include "atomic_file.h"

#include "failure_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lm::platform {

namespace {

/// The reason for `failure` of `path`, with the error number the failed call left.
std::string describeErrno(FileFailure failure, const std::string &path)
{
    return fileFailureText(failure, path, errno);
}

/// A failed write of `path`, its cause kept apart for a message that names the file itself.
Status writeFailure(FileFailure failure, const std::string &path, int error = 0)
{
    return Status::failure(fileFailureText(failure, path, error), fileFailureCause(failure, error));
}

/// `path` as a person writes it: without "." steps, and without a folder and the ".." after it
/// where the folder stands as a folder. After a link, or a name that stands for nothing, ".."
/// stays: where it leads only the system can tell, and it is told as it is.
std::string tidied(const std::string &path)
{
    namespace fs = std::filesystem;
    fs::path told;
    for (const fs::path &step : fs::path(path)) {
        if (step == ".")
            continue;
        if (step == ".." && told.has_filename() && told.filename() != "..") {
            struct stat st
            {};

            if (::lstat(told.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                told = told.parent_path();
                continue;
            }
        }
        told /= step;
    }
    return told.string();
}

/// A failed write of `path` at `target`, the file a chain of links at `path` ends in: named by
/// the name the program writes, where the chain leads told after it, tidied, in the whole reason
/// and in the cause alike, so every message of every writer tells it.
Status
writeFailure(FileFailure failure, const std::string &path, const std::string &target, int error = 0)
{
    if (target == path)
        return writeFailure(failure, path, error);
    const std::string end = tidied(target);
    return Status::failure(linkedFileFailureText(failure, path, end, error),
                           linkedFileFailureCause(failure, end, error),
                           end);
}

/// A chain of links at `path` that leads nowhere: named as a file whose links lead somewhere is,
/// with no end to tell.
Status linkLoopFailure(const std::string &path)
{
    return Status::failure(
        fileFailureText(FileFailure::LinkLoop, path), fileFailureCause(FileFailure::LinkLoop), {});
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// Where a chain of symbolic links ends, or why it could not be followed.
struct LinkTarget
{
    std::string path;
    Status status; ///< ok, or why the chain could not be followed
};

/// The most symbolic links in a row the system follows to open a file (the kernel's 40, not the
/// C library's MAXSYMLINKS of 20): a chain it reads through is one a write goes through too.
constexpr int kMaxLinksFollowed = 40;

/// The file a chain of symbolic links at `path` ends in (itself when it is no link), so a
/// linked file is updated where it lives and the link stays a link.
LinkTarget linkTarget(const std::string &path)
{
    std::string at = path;
    // Where the last link followed leads is looked at too: only a link there is one too many.
    for (int hop = 0;; ++hop) {
        struct stat st
        {};

        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {at, {}};
        if (hop == kMaxLinksFollowed)
            return {{}, linkLoopFailure(path)};
        std::string next(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), next.data(), next.size());
        if (n < 0)
            return {{}, writeFailure(FileFailure::ReadLink, at, errno)};
        next.resize(static_cast<std::size_t>(n));
        at = !next.empty() && next.front() == '/' ? next : folderOf(at) + next;
    }
}

FileKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Plain;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    return FileKind::Other;
}

FileIdentity identityOf(const struct stat &st)
{
    const auto nanoseconds = [](const struct timespec &t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return {static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            nanoseconds(st.st_mtim),
            nanoseconds(st.st_ctim)};
}

/// Closes the descriptor it holds when it goes out of scope.
struct Descriptor
{
    explicit Descriptor(int opened)
        : fd(opened)
    {}

    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }

    int fd;
};

/// What stands at a path in place of a plain file.
FileFailure notPlainFailure(mode_t mode)
{
    switch (kindOfMode(mode)) {
    case FileKind::Folder:
        return FileFailure::Folder;
    case FileKind::Device:
        return FileFailure::Device;
    case FileKind::Fifo:
        return FileFailure::Fifo;
    case FileKind::Missing:
    case FileKind::Plain:
    case FileKind::Other:
    case FileKind::Unreachable:
        break;
    }
    return FileFailure::NotPlain;
}

/// The reason for a path where something other than a plain file stands.
std::string notPlainText(mode_t mode, const std::string &path)
{
    return fileFailureText(notPlainFailure(mode), path);
}

} // namespace

Status writeFileAtomically(const std::string &path, std::string_view bytes)
{
    const LinkTarget resolved = linkTarget(path);
    if (!resolved.status)
        return resolved.status;
    const std::string &target = resolved.path;

    // What stands at the name is replaced only when it is a file the user lets us write: a
    // read-only file (even to the superuser) and anything that is not a plain file stay as
    // they are.
    struct stat old
    {};

    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (!S_ISREG(old.st_mode))
            return writeFailure(notPlainFailure(old.st_mode), path, target);
        if ((old.st_mode & 0222) == 0)
            return writeFailure(FileFailure::ReadOnly, path, target);
        // A file on a read-only mount is writable by its mode: the mount is what to tell.
        if (::access(target.c_str(), W_OK) != 0)
            return errno == EROFS ? writeFailure(FileFailure::Write, path, target, EROFS)
                                  : writeFailure(FileFailure::ReadOnly, path, target);
    }

    std::string tmp = target + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    // The new content goes to a name of our own beside the file; the user knows only the file,
    // so a file that stands is one that cannot be written, a missing one one not made.
    if (fd < 0)
        return writeFailure(
            replacing ? FileFailure::Write : FileFailure::Create, path, target, errno);
    // mkstemp makes the file 0600: a replaced file keeps its mode, a new one follows the umask
    // like fopen would.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, replacing ? (old.st_mode & 07777) : (0666 & ~mask));

    const char *p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Status s = writeFailure(FileFailure::Write, path, target, errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return s;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Closed whether or not the flush succeeded; the first failure is the one told.
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        Status s = writeFailure(FileFailure::Flush, path, target, synced ? errno : syncError);
        ::unlink(tmp.c_str());
        return s;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        Status s = writeFailure(FileFailure::Replace, path, target, errno);
        ::unlink(tmp.c_str());
        return s;
    }
    return {};
}

Result<std::string> readFileBytes(const std::string &path)
{
    return readFileBytes(path, kMaxReadFileSize);
}

Result<std::string> readFileBytes(const std::string &path, std::size_t maxBytes)
{
    std::optional<FileIdentity> opened;
    return readFileBytes(path, maxBytes, opened);
}

Result<std::string>
readFileBytes(const std::string &path, std::size_t maxBytes, std::optional<FileIdentity> &opened)
{
    opened.reset();
    using R = Result<std::string>;
    maxBytes = std::min(maxBytes, kMaxReadFileSize);
    const auto notRegular = [&path](mode_t mode) {
        return R::failure(notPlainText(mode, path));
    };

    // A device is refused before it is opened at all: opening some has effects of its own.
    struct stat st
    {};

    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    // Opened without blocking, so a FIFO without a writer cannot hold us, and judged again by
    // the opened descriptor, so nothing can be put in its place between the look and the read.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return R::failure(describeErrno(FileFailure::Open, path));

    if (::fstat(file.fd, &st) != 0)
        return R::failure(describeErrno(FileFailure::Examine, path));
    opened = identityOf(st);
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return R::failure(fileTooLargeText(path, maxBytes));
    // The flag was for the open only: the reads of a regular file wait for its data.
    if (const int flags = ::fcntl(file.fd, F_GETFL); flags >= 0)
        ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);

    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        // One byte past the bound tells a file that grew beyond it while it was read.
        const std::size_t room = maxBytes + 1 - out.size();
        const ssize_t n = ::read(file.fd, buf, std::min(sizeof buf, room));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return R::failure(describeErrno(FileFailure::Read, path));
        if (n == 0)
            return out;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > maxBytes)
            return R::failure(fileGrewText(path, maxBytes));
    }
}

bool fileExists(const std::string &path)
{
    struct stat st
    {};

    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FileIdentity> fileIdentity(const std::string &path)
{
    struct stat st
    {};

    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

namespace {

/// Whether a failed look at a path means that nothing stands there: no file of that name, or a
/// file where a folder on the way should be.
bool nothingStands(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

FileKind fileKind(const std::string &path)
{
    struct stat st
    {};

    if (::stat(path.c_str(), &st) != 0)
        return nothingStands(errno) ? FileKind::Missing : FileKind::Unreachable;
    return kindOfMode(st.st_mode);
}

std::string unreachableCause(const std::string &path)
{
    struct stat st
    {};

    if (::stat(path.c_str(), &st) == 0 || nothingStands(errno))
        return {};
    return systemErrorText(errno);
}

bool removeFile(const std::string &path)
{
    return ::unlink(path.c_str()) == 0;
}

} // namespace lm::platform
