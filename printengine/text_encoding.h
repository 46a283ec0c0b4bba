#pragma once

#include <string>
#include <string_view>

namespace lm::print {

/// The 8-bit text of a command file as UTF-8: code page 1251 for texts in the Russian character
/// set, code page 1250 otherwise.
std::string decodeCommandText(std::string_view bytes, bool russian);

/// The first `count` characters (code points) of UTF-8 text.
std::string_view utf8Prefix(std::string_view utf8, std::size_t count);

/// A path read from a job or command file (code page 1250) as the file system names it: the
/// UTF-8 form, or the bytes as they stand when only that form names an existing file.
std::string filesystemPath(std::string_view bytes);

} // namespace lm::print
