#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lm::locator {

/// What the locator reads of its surroundings, so tests can hand it a made-up one.
struct LocatorEnvironment
{
    /// The value of an environment variable, or nothing when it is not set.
    std::function<std::optional<std::string>(const std::string &name)> variable;
    /// The folder of the locator's own program, ending in "/" (the override file lives there).
    std::string programFolder;
};

/// The running process's environment and program folder.
LocatorEnvironment processEnvironment();

/// `name` when it already holds a "/", else the first executable regular file `dir/name` for the
/// folders of PATH (absolute ones only; "/usr/local/bin:/usr/bin:/bin" when PATH is not set).
/// Nothing when none is found.
std::optional<std::string> findExecutable(const LocatorEnvironment &env, const std::string &name);

} // namespace lm::locator
