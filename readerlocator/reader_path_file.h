#pragma once

#include "platform/result.h"
#include "readerlocator/app_paths_registry.h"
#include "readerlocator/locator_environment.h"
#include "readerlocator/reader_path_contract.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::locator {

/// The longest line the file holds, and the longest value (with its end) that is read.
inline constexpr std::size_t kMaxReaderPathLength = 999;
inline constexpr std::size_t kMaxValueBytes = 1024;

/// The longest variable name, and the longest variable value, that an expansion reads.
inline constexpr std::size_t kMaxVariableLength = 256;

/// A value's data with every double quote dropped and every %NAME% replaced by the variable's
/// value (nothing when it is unset); the data ends at a NUL; a name still open at the end is
/// dropped. Nothing when a name or a value is longer than 256 characters.
std::optional<std::string> expandRegistryValue(std::string_view data,
                                               const LocatorEnvironment &env);

/// The line for the file: the default value among the first four values of the key, expanded,
/// or the not-found text; an empty default value gives an empty line. A value longer than the
/// read buffer, a variable name or value longer than 256 characters, an expansion to nothing or
/// to more than 999 characters, or one holding a line break counts as not found: a path cut
/// short or split over two lines would name another program.
std::string readerPathLine(const std::vector<RegistryValue> &values, const LocatorEnvironment &env);

/// Writes `temporaryFolder` + "FORT.99" whole (write, then rename): the reader's line and CR LF.
/// A failure to write leaves no file behind and is returned.
platform::Status WriteReaderPathFile(const LocatorEnvironment &env,
                                     const std::string &temporaryFolder);

/// The locator's whole run, and its exit status: 0 when it wrote its answer, or when it could
/// not and left nothing (no file was there: the main program finds none). 1 when a FORT.99
/// that was already there could not be replaced (an earlier run's, or one somebody else put
/// in a shared folder): it is removed when that can be done, for no answer but our own may be
/// taken for this run's.
int RunLocator(const LocatorEnvironment &env, const std::string &temporaryFolder);

} // namespace lm::locator
