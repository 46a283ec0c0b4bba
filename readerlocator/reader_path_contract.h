#pragma once

// What seekview leaves for the main program: kept in one place for the program that writes the
// file and the one that reads it. No other header, so the main program includes it alone.

#include <cstddef>
#include <string_view>

namespace lm::locator {

/// The file the locator leaves in the temporary folder for the main program.
inline constexpr const char *kReaderPathFileName = "FORT.99";
/// The most the main program takes from it: one line, a program's path.
inline constexpr std::size_t kReaderPathFileMaxBytes = std::size_t{64} * 1024;

/// The line written when no reader is registered: 36 characters, beginning with a blank.
inline constexpr std::string_view kReaderNotFoundText = " nie zostal znaleziony opis rejestru";

} // namespace lm::locator
