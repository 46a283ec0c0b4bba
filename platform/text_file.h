#pragma once

#include "result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::platform {

/// UTF-8 to Windows code page 1250; a character the code page lacks becomes "?".
std::string utf8ToCp1250(std::string_view utf8);
/// Windows code page 1250 to UTF-8; the few undefined bytes become U+FFFD.
std::string cp1250ToUtf8(std::string_view cp1250);

/// The most a text reader takes from one file: its bytes and its lines. A file beyond either is
/// refused before a single line is made, so a file of line ends costs no more than its bytes and
/// a few words for each line the reader allows.
struct TextBounds
{
    std::size_t maxBytes = 0;
    std::size_t maxLines = 0;
};

/// Reads a code-page-1250 text file into UTF-8 lines; CR LF, LF and a lone CR all end a line,
/// a last line without an end is kept.
Result<std::vector<std::string>> readCp1250Lines(const std::string &path);
/// The same within the reader's bounds; a file beyond them fails with the reason.
Result<std::vector<std::string>> readCp1250Lines(const std::string &path, TextBounds bounds);

/// Reads a whole file within `bounds`, bytes as they are: fails as readFileBytes does, and for
/// a file of more lines than `bounds.maxLines`.
Result<std::string> readTextFile(const std::string &path, TextBounds bounds);
/// readTextFile split into lines as splitLines splits them, without conversion.
Result<std::vector<std::string>> readLines(const std::string &path, TextBounds bounds);

/// Writes UTF-8 lines as a code-page-1250 file, each line ended by CR LF, whole (write, rename).
Status writeCp1250Lines(const std::string &path, const std::vector<std::string> &lines);

/// Splits bytes into lines as readCp1250Lines does, without conversion.
std::vector<std::string> splitLines(std::string_view bytes);
/// The first `count` lines of `bytes` as splitLines splits them (fewer when there are fewer); the
/// rest is not looked at.
std::vector<std::string> firstLines(std::string_view bytes, std::size_t count);
/// How many lines splitLines makes of `bytes`.
std::size_t countLines(std::string_view bytes);

/// Walks the lines of `bytes` as splitLines splits them, each a view into `bytes`, so a reader
/// that looks at one line at a time keeps no copy of the file's lines.
class LineCursor
{
public:
    explicit LineCursor(std::string_view bytes)
        : m_rest(bytes)
    {}

    /// The next line without its end; nothing when the bytes are used up.
    std::optional<std::string_view> next();

private:
    std::string_view m_rest;
};

/// Appends one code point to `out` in UTF-8.
void appendUtf8(std::string &out, char32_t c);
/// Decodes the UTF-8 sequence at `i` and moves `i` past it; a malformed byte decodes as itself
/// (Latin-1) and moves `i` by one, so no text is lost.
char32_t decodeUtf8(std::string_view s, std::size_t &i);

} // namespace lm::platform
