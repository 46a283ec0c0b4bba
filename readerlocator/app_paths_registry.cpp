/*
 * Answers a registry-style query for the PDF reader's program from files and desktop settings. The
 * sources are tried in a fixed order and the first that answers ends the search, so a site's
 * override beats the desktop's choice. Nothing is cached between calls.
 */
#include "readerlocator/app_paths_registry.h"

#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "readerlocator/desktop_handler.h"

namespace lm::locator {

namespace {

std::optional<std::string> overrideLine(const LocatorEnvironment &env)
{
    auto bytes =
        platform::readFileBytes(env.programFolder + kReaderOverrideFile, kReaderOverrideMaxBytes);
    if (!bytes)
        return std::nullopt;
    const std::optional<std::string_view> line = platform::LineCursor(*bytes).next();
    // A blank first line counts as no override, even when later lines hold text.
    if (!line || line->find_first_not_of(" \t") == std::string_view::npos)
        return std::nullopt;
    return std::string(*line);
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
