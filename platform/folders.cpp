/*
 * Finds the program's own folder and the temporary one, and makes and removes a private folder for
 * the session. Folder names are returned ending in "/", so a file name can be appended directly.
 * Removal has two routes: an ordinary function, and a signal handler that works only from a fixed
 * buffer and a flag filled in beforehand. Both delete just the files directly inside, so a folder
 * that holds a subfolder stays.
 */
#include "folders.h"

#include "failure_text.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace lm::platform {

// An empty string becomes "/", the root folder, so an empty name has to be caught before the call,
// as systemTemporaryDirectory does.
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
    std::string failures;
    // A TMPDIR left pointing at a folder that is gone must not keep the program from starting.
    for (const std::string &parent : {systemTemporaryDirectory(), std::string("/tmp/")}) {
        std::string templ = parent + prefix + "-XXXXXX";
        // mkdtemp writes the name it chose over the X's in `templ` itself, so `templ` then names
        // the real folder.
        if (::mkdtemp(templ.data()))
            return withTrailingSlash(templ);
        failures += (failures.empty() ? "" : "; ")
                    + fileFailureText(FileFailure::CreateFolder, templ, errno);
        // Without TMPDIR both candidates are "/tmp/", and a second try would only repeat the
        // first.
        if (parent == "/tmp/")
            break;
    }
    return Result<std::string>::failure(failures);
}

namespace {

// The folder the signal handler removes, kept where the handler can read it without allocating.
char g_signalFolder[PATH_MAX] = {};
volatile sig_atomic_t g_signalFolderSet = 0;

void removeFolderAndEnd(int signal)
{
    if (g_signalFolderSet) {
        const int dir = ::open(g_signalFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            // getdents64 and unlinkat are plain system calls: safe inside a handler, unlike
            // opendir and readdir, which allocate.
            alignas(8) static char entries[4096];
            for (;;) {
                const long n = ::syscall(SYS_getdents64, dir, entries, sizeof entries);
                if (n <= 0)
                    break;
                // Records differ in length, so each one's own `length` leads to the next: with
                // records of 24 and 32 bytes n is 56, and `at` goes 0, 24, 56 and stops.
                for (long at = 0; at < n;) {
                    struct Entry
                    {
                        std::uint64_t inode;
                        std::int64_t offset;
                        unsigned short length;
                        unsigned char type;
                        char name[1];
                    };

                    const auto *e = reinterpret_cast<const Entry *>(entries + at);
                    const char *name = e->name;
                    const bool dots =
                        name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
                    if (!dots)
                        ::unlinkat(dir, name, 0);
                    at += e->length;
                }
            }
            ::close(dir);
        }
        ::rmdir(g_signalFolder);
    }

    // End as the signal would have: its default action, raised again.
    struct sigaction fallback
    {};

    // The signal is blocked while its handler runs, so the one raised below stays pending and
    // takes its default action once the handler returns.
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

void removeFolderOnTerminationSignals(const std::string &folder)
{
    // Cleared before the buffer is rewritten and set again after it, so that a signal arriving in
    // between removes nothing. A name that is empty, or too long to fit with its terminating zero,
    // leaves the flag at 0.
    g_signalFolderSet = 0;
    if (folder.empty() || folder.size() >= sizeof g_signalFolder)
        return;
    std::memcpy(g_signalFolder, folder.c_str(), folder.size() + 1);
    g_signalFolderSet = 1;

    struct sigaction action
    {};

    action.sa_handler = removeFolderAndEnd;
    ::sigemptyset(&action.sa_mask);
    // Holds back the other two signals while one is handled, so a second handler does not break in
    // and overwrite the static `entries`.
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaddset(&action.sa_mask, s);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &action, nullptr);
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
