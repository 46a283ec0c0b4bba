/*
 * Gives the locator its view of the running process and searches PATH for programs. findExecutable
 * takes PATH from the environment object it is handed, so a made-up one redirects the search,
 * though the file checks still go to the file system.
 */
#include "readerlocator/locator_environment.h"

#include "platform/folders.h"
#include "platform/process.h"

#include <cstdlib>

namespace lm::locator {

LocatorEnvironment processEnvironment()
{
    LocatorEnvironment env;
    env.variable = [](const std::string &name) -> std::optional<std::string> {
        // A variable set to an empty text gives an empty string, not nothing; callers that treat
        // both alike must test for it.
        if (const char *v = std::getenv(name.c_str()))
            return std::string(v);
        return std::nullopt;
    };
    env.programFolder = platform::executableFolder();
    return env;
}

std::optional<std::string> findExecutable(const LocatorEnvironment &env, const std::string &name)
{
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string::npos)
        return platform::isExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    // The default applies only when PATH is unset; an empty PATH finds nothing.
    std::string path = env.variable("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string dir = path.substr(start, end - start);
        // A relative entry would make the answer depend on the current folder: not taken.
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = platform::withTrailingSlash(dir) + name;
            if (platform::isExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace lm::locator
