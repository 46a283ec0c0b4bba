#include "folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace lm::platform {

std::string withTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string executableFolder()
{
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return "./";
    std::string path(buf.data(), static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string systemTemporaryDirectory()
{
    const char *t = std::getenv("TMPDIR");
    if (t && *t)
        return withTrailingSlash(t);
    return "/tmp/";
}

Result<std::string> createPrivateTemporaryDirectory(const std::string &prefix)
{
    std::string templ = systemTemporaryDirectory() + prefix + "-XXXXXX";
    if (!::mkdtemp(templ.data()))
        return Result<std::string>::failure("cannot create " + templ + ": " +
                                            std::strerror(errno));
    return withTrailingSlash(templ);
}

void removeFolderShallow(const std::string &folder)
{
    if (DIR *d = ::opendir(folder.c_str())) {
        while (dirent *e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..")
                ::unlink((withTrailingSlash(folder) + name).c_str());
        }
        ::closedir(d);
    }
    ::rmdir(folder.c_str());
}

} // namespace lm::platform
