/*
 * Converts text between UTF-8 and code page 1250 and cuts bytes into lines for bounded file reads.
 * The readers that take a path go through readTextFile, which holds the line count against the
 * bound before a line string is made; readLines and readCp1250Lines then split the same bytes.
 * Counting and splitting both walk a LineCursor, so they agree on what a line is. One table serves
 * both conversions: searched by character towards code page 1250, indexed by byte on the way back.
 */
#include "text_file.h"

#include "atomic_file.h"
#include "failure_text.h"

#include <array>

namespace lm::platform {

namespace {

// Code page 1250, bytes 0x80..0xFF; 0 marks the five undefined bytes. Our own table, not iconv's,
// so "?" substitution and round trips do not depend on the C library's locale data.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

} // namespace

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+0142 gives 0xC0 | 5 = 0xC5, then 0x80 | 2 = 0x82.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// `i` must lie inside `s`, as s[i] is read unchecked. Each call moves `i` by at least one, so a
// loop that runs while `i` is below the size ends.
char32_t decodeUtf8(std::string_view s, std::size_t &i)
{
    auto b0 = static_cast<unsigned char>(s[i]);
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    // ASCII, a stray continuation byte (0x80 to 0xBF) and 0xF8 upwards all stand for themselves
    // here.
    if (extra == 0 || b0 >= 0xF8) {
        ++i;
        return b0;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. C5 82 gives 5, then 5 << 6 | 2 = 0x142.
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        std::size_t at = i + static_cast<std::size_t>(k);
        // A sequence cut short by the end or by a byte that does not continue it gives up its lead
        // byte alone; the bytes after it are decoded afresh by the next calls.
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[at]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::string utf8ToCp1250(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = decodeUtf8(utf8, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // Stays "?" when the search finds nothing. That includes U+FFFD, so an undefined byte read
        // by cp1250ToUtf8 is written back as "?".
        char byte = '?';
        for (size_t k = 0; k < kCp1250High.size(); ++k) {
            if (kCp1250High[k] != 0 && kCp1250High[k] == c) {
                // The table starts at byte 0x80: U+0142 stands at index 0x33 and becomes 0xB3.
                byte = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += byte;
    }
    return out;
}

std::string cp1250ToUtf8(std::string_view cp1250)
{
    std::string out;
    // A lower bound only, since a byte from 0x80 up grows to two or three in UTF-8.
    out.reserve(cp1250.size());
    for (char ch : cp1250) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            char16_t c = kCp1250High[b - 0x80];
            appendUtf8(out, c != 0 ? c : 0xFFFD);
        }
    }
    return out;
}

std::optional<std::string_view> LineCursor::next()
{
    // Bytes that end with a line end give no empty line after it: "a\r\n" is one line, while
    // "a\r\n\r\nb" is three, the middle one empty.
    if (m_rest.empty())
        return std::nullopt;
    const std::size_t end = m_rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        const std::string_view line = m_rest;
        m_rest = {};
        return line;
    }
    const std::string_view line = m_rest.substr(0, end);
    // Looks one byte ahead so that CR LF is taken as one end; a CR as the very last byte ends its
    // line alone.
    const bool crLf = m_rest[end] == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n';
    m_rest.remove_prefix(end + (crLf ? 2 : 1));
    return line;
}

std::size_t countLines(std::string_view bytes)
{
    std::size_t n = 0;
    // The loop tests whether a line came, not whether it holds text, so empty lines count too.
    for (LineCursor cursor(bytes); cursor.next();)
        ++n;
    return n;
}

std::vector<std::string> firstLines(std::string_view bytes, std::size_t count)
{
    std::vector<std::string> lines;
    LineCursor cursor(bytes);
    // The size is tested before next(), so no line beyond `count` is searched for, and a count of
    // 0 reads nothing.
    for (std::optional<std::string_view> line; lines.size() < count && (line = cursor.next());)
        lines.emplace_back(*line);
    return lines;
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    // Counted first, so the lines stand in one allocation of exactly their number.
    std::vector<std::string> lines;
    lines.reserve(countLines(bytes));
    for (LineCursor cursor(bytes); auto line = cursor.next();)
        lines.emplace_back(*line);
    return lines;
}

Result<std::vector<std::string>> readCp1250Lines(const std::string &path)
{
    // A line takes at least one byte, so a line bound equal to the byte bound adds no limit of its
    // own.
    return readCp1250Lines(path, {kMaxReadFileSize, kMaxReadFileSize});
}

Result<std::string> readTextFile(const std::string &path, TextBounds bounds)
{
    auto bytes = readFileBytes(path, bounds.maxBytes);
    if (!bytes)
        return bytes;
    // Counted up to one beyond the bound only: the count stops as soon as the file is refused.
    std::size_t n = 0;
    for (LineCursor cursor(*bytes); cursor.next();) {
        // A file of exactly maxLines lines passes; the next line refuses it.
        if (++n > bounds.maxLines)
            return Result<std::string>::failure(fileTooManyLinesText(path, bounds.maxLines));
    }
    return bytes;
}

Result<std::vector<std::string>> readLines(const std::string &path, TextBounds bounds)
{
    auto bytes = readTextFile(path, bounds);
    if (!bytes)
        return Result<std::vector<std::string>>::failure(bytes.error());
    return splitLines(*bytes);
}

Result<std::vector<std::string>> readCp1250Lines(const std::string &path, TextBounds bounds)
{
    auto bytes = readTextFile(path, bounds);
    if (!bytes)
        return Result<std::vector<std::string>>::failure(bytes.error());
    std::vector<std::string> lines;
    lines.reserve(countLines(*bytes));
    // Lines are cut before conversion, each from a view into `bytes`, which must outlive the loop.
    for (LineCursor cursor(*bytes); auto line = cursor.next();)
        lines.push_back(cp1250ToUtf8(*line));
    return lines;
}

Status writeCp1250Lines(const std::string &path, const std::vector<std::string> &lines)
{
    std::string bytes;
    // The last line gets its CR LF too, and no lines at all make an empty content. A line end
    // inside a string is not escaped and would read back as a further line.
    for (const auto &l : lines) {
        bytes += utf8ToCp1250(l);
        bytes += "\r\n";
    }
    return writeFileAtomically(path, bytes);
}

} // namespace lm::platform
