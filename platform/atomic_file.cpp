#include "atomic_file.h"

#include <cerrno>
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

} // namespace

Status writeFileAtomically(const std::string &path, std::string_view bytes)
{
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return Status::failure(describeErrno("cannot create", tmp));
    // mkstemp makes the file 0600; an ordinary data file follows the umask like fopen would.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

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
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Status s = Status::failure(describeErrno("cannot rename to", path));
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
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(const std::string &path)
{
    return ::unlink(path.c_str()) == 0;
}

} // namespace lm::platform
