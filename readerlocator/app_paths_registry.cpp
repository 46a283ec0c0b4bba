#include "readerlocator/app_paths_registry.h"

#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "readerlocator/desktop_handler.h"

namespace lm::locator {

namespace {

std::optional<std::string> overrideLine(const LocatorEnvironment &env)
{
    auto bytes = platform::readFileBytes(env.programFolder + kReaderOverrideFile);
    if (!bytes)
        return std::nullopt;
    auto lines = platform::splitLines(*bytes);
    if (lines.empty() || lines.front().find_first_not_of(" \t") == std::string::npos)
        return std::nullopt;
    return lines.front();
}

} // namespace

std::vector<RegistryValue> readRegistryKey(const LocatorEnvironment &env, const std::string &key)
{
    if (key != kReaderAppPathsKey)
        return {};
    if (auto line = overrideLine(env))
        return {RegistryValue{"", *line, true}};
    if (auto handler = findMimeHandlerProgram(env, "application/pdf"))
        return {RegistryValue{"", *handler, false}};
    if (auto opener = findExecutable(env, "xdg-open"))
        return {RegistryValue{"", *opener, false}};
    return {};
}

} // namespace lm::locator
