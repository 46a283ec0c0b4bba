#include "readerlocator/reader_path_file.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"

namespace lm::locator {

std::optional<std::string> expandRegistryValue(std::string_view data, const LocatorEnvironment &env)
{
    std::string out;
    std::string name;
    bool nameOpen = false;
    for (char c : data) {
        if (c == '\0')
            break;
        if (c == '"')
            continue;
        if (c == '%') {
            if (nameOpen) {
                // A name or a value longer than its buffer cannot be read whole; a part of it
                // would name some other variable or path.
                if (name.size() > kMaxVariableLength)
                    return std::nullopt;
                if (auto value = env.variable(name)) {
                    if (value->size() > kMaxVariableLength)
                        return std::nullopt;
                    out += *value;
                }
                name.clear();
            }
            nameOpen = !nameOpen;
        } else if (nameOpen) {
            name += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::string readerPathLine(const std::vector<RegistryValue> &values, const LocatorEnvironment &env)
{
    // Only the first four values of the key are looked at.
    for (std::size_t i = 0; i < values.size() && i < 4; ++i) {
        const RegistryValue &v = values[i];
        if (!v.name.empty())
            continue;
        std::string_view data = v.data;
        data = data.substr(0, data.find('\0'));
        if (data.size() + 1 > kMaxValueBytes)
            break;
        // The default value is there: an empty one is written as it is, an empty line.
        if (data.empty())
            return {};
        std::optional<std::string> line =
            v.expandable ? expandRegistryValue(data, env) : std::string(data);
        if (!line || line->empty() || line->size() > kMaxReaderPathLength
            || line->find_first_of("\r\n") != std::string::npos)
            break;
        return *line;
    }
    return std::string(kReaderNotFoundText);
}

platform::Status WriteReaderPathFile(const LocatorEnvironment &env,
                                     const std::string &temporaryFolder)
{
    std::string line = readerPathLine(readRegistryKey(env, kReaderAppPathsKey), env);
    // The path is kept in the bytes the file system uses for its names (UTF-8), so the main
    // program gets back exactly the path that exists.
    return platform::writeFileAtomically(
        platform::withTrailingSlash(temporaryFolder) + kReaderPathFileName, line + "\r\n");
}

int RunLocator(const LocatorEnvironment &env, const std::string &temporaryFolder)
{
    const std::string file = platform::withTrailingSlash(temporaryFolder) + kReaderPathFileName;
    // A file the main program cannot reach (links in a loop) is none it could take either.
    const platform::FileKind before = platform::fileKind(file);
    const bool wasThere =
        before != platform::FileKind::Missing && before != platform::FileKind::Unreachable;
    if (WriteReaderPathFile(env, temporaryFolder).ok() || !wasThere)
        return 0;
    if (platform::fileKind(file) == platform::FileKind::Plain)
        (void)platform::removeFile(file);
    return 1;
}

} // namespace lm::locator
