#pragma once

#include "readerlocator/locator_environment.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lm::locator {

/// The key the locator reads: the application path of the PDF reader.
inline constexpr const char *kReaderAppPathsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\AcroRd32.exe";

/// The settings file beside the locator's program through which a site names its reader: one
/// line, read as the key's default value (quotes dropped, %NAME% expanded).
inline constexpr const char *kReaderOverrideFile = "seekview.cfg";
/// The most the locator takes from it: one line, a program's path.
inline constexpr std::size_t kReaderOverrideMaxBytes = std::size_t{64} * 1024;

/// One value of a key as the registry lists it; the default value has an empty name.
struct RegistryValue
{
    std::string name;
    std::string data;
    /// Only a value a person wrote may hold quotes and %NAME% references; a path the desktop's
    /// settings gave is taken as it stands, so a "%" or a quote in a folder name survives.
    bool expandable = true;
};

/// A read-only registry of one key: the values of `key` in the order the registry lists them,
/// none when the key does not exist. Every key but the reader's is absent. The reader's key has
/// one default value, answered in this order: the override file beside the program, the
/// desktop's handler of application/pdf, xdg-open when it is installed.
std::vector<RegistryValue> readRegistryKey(const LocatorEnvironment &env, const std::string &key);

} // namespace lm::locator
