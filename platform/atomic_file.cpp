#include "atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm::platform {

namespace {

std::string describeErrno(const std::string &what, const std::string &path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// The file a chain of symbolic links at `path` ends in (itself when it is no link), so a
/// linked file is updated where it lives and the link stays a link.
Result<std::string> linkTarget(const std::string &path)
{
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st
        {};

        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        std::string next(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), next.data(), next.size());
        if (n < 0)
            return Result<std::string>::failure(describeErrno("cannot read the link", at));
        next.resize(static_cast<std::size_t>(n));
        at = !next.empty() && next.front() == '/' ? next : folderOf(at) + next;
    }
    return Result<std::string>::failure("too many levels of symbolic links: " + path);
}

} // namespace

Status writeFileAtomically(const std::string &path, std::string_view bytes)
{
    const Result<std::string> resolved = linkTarget(path);
    if (!resolved)
        return Status::failure(resolved.error());
    const std::string &target = *resolved;

    // What stands at the name is replaced only when it is a file the user lets us write: a
    // read-only file (even to the superuser) and anything that is not a plain file stay as
    // they are.
    struct stat old
    {};

    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode))
            return Status::failure("a folder stands at " + target);
        if (!S_ISREG(old.st_mode))
            return Status::failure("not a plain file: " + target);
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return Status::failure("read-only file " + target);
    }

    std::string tmp = target + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return Status::failure(describeErrno("cannot create", tmp));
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
            Status s = Status::failure(describeErrno("cannot write", tmp));
            ::close(fd);
            ::unlink(tmp.c_str());
            return s;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Status s = Status::failure(describeErrno("cannot flush", tmp));
        ::unlink(tmp.c_str());
        return s;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        Status s = Status::failure(describeErrno("cannot rename to", target));
        ::unlink(tmp.c_str());
        return s;
    }
    return {};
}

Result<std::string> readFileBytes(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return Result<std::string>::failure(describeErrno("cannot open", path));
    std::string out;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad)
        return Result<std::string>::failure("cannot read " + path);
    return out;
}

bool fileExists(const std::string &path)
{
    struct stat st
    {};

    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileKind fileKind(const std::string &path)
{
    struct stat st
    {};

    if (::stat(path.c_str(), &st) != 0)
        return FileKind::Missing;
    if (S_ISREG(st.st_mode))
        return FileKind::Plain;
    if (S_ISDIR(st.st_mode))
        return FileKind::Folder;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return FileKind::Device;
    if (S_ISFIFO(st.st_mode))
        return FileKind::Fifo;
    return FileKind::Other;
}

bool removeFile(const std::string &path)
{
    return ::unlink(path.c_str()) == 0;
}

} // namespace lm::platform
