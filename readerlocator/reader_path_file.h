#pragma once

#include "platform/result.h"
#include "readerlocator/app_paths_registry.h"
#include "readerlocator/locator_environment.h"
#include "readerlocator/reader_path_contract.h"

#include <string>
#include <string_view>
#include <vector>

namespace lm::locator {

/// The longest line the file holds, and the longest value (with its end) that is read.
inline constexpr std::size_t kMaxReaderPathLength = 999;
inline constexpr std::size_t kMaxValueBytes = 1024;

/// A value's data with every double quote dropped and every %NAME% replaced by the variable's
/// value (nothing when it is unset); the data ends at a NUL; a name still open at the end is
/// dropped.
std::string expandRegistryValue(std::string_view data, const LocatorEnvironment &env);

/// The line for the file: the default value among the first four values of the key, expanded,
/// or the not-found text. A value longer than the read buffer, an expansion longer than 999
/// characters or one holding a line break counts as not found: a path cut short or split over
/// two lines would name another program.
std::string readerPathLine(const std::vector<RegistryValue> &values, const LocatorEnvironment &env);

/// Writes `temporaryFolder` + "FORT.99" whole (write, then rename): the reader's line and CR LF.
/// A failure to write leaves no file behind and is returned.
platform::Status WriteReaderPathFile(const LocatorEnvironment &env,
                                     const std::string &temporaryFolder);

} // namespace lm::locator
