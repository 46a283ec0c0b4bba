#pragma once

#include "result.h"

#include <string>
#include <string_view>
#include <vector>

namespace lm::platform {

/// UTF-8 to Windows code page 1250; a character the code page lacks becomes "?".
std::string utf8ToCp1250(std::string_view utf8);
/// Windows code page 1250 to UTF-8; the few undefined bytes become U+FFFD.
std::string cp1250ToUtf8(std::string_view cp1250);

/// Reads a code-page-1250 text file into UTF-8 lines; CR LF, LF and a lone CR all end a line,
/// a last line without an end is kept.
Result<std::vector<std::string>> readCp1250Lines(const std::string &path);

/// Writes UTF-8 lines as a code-page-1250 file, each line ended by CR LF, whole (write, rename).
Status writeCp1250Lines(const std::string &path, const std::vector<std::string> &lines);

/// Splits bytes into lines as readCp1250Lines does, without conversion.
std::vector<std::string> splitLines(std::string_view bytes);

/// Appends one code point to `out` in UTF-8.
void appendUtf8(std::string &out, char32_t c);
/// Decodes the UTF-8 sequence at `i` and moves `i` past it; a malformed byte decodes as itself
/// (Latin-1) and moves `i` by one, so no text is lost.
char32_t decodeUtf8(std::string_view s, std::size_t &i);

} // namespace lm::platform
