/*
 * Turns the 8-bit text of command files and jobs into UTF-8 and cuts UTF-8 text by characters.
 * Code page 1250 goes through the platform helper, while 1251 is mapped here from a table and a
 * fixed offset. The functions share no state; utf8Prefix returns a view into its argument, so the
 * caller's text must outlive the result.
 */
#include "printengine/text_encoding.h"

#include "platform/atomic_file.h"
#include "platform/text_file.h"

#include <cstdint>

namespace lm::print {

namespace {

// Code page 1251, bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order. 0 marks the one
// undefined byte.
constexpr std::uint16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

} // namespace

using platform::appendUtf8;

std::string decodeCommandText(std::string_view bytes, bool russian)
{
    if (!russian)
        return platform::cp1250ToUtf8(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    // Byte 0x80 reads entry 0, U+0402; byte 0x98 reads entry 24, which is 0, and comes out as
    // U+FFFD.
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            appendUtf8(out, b);
        else if (b >= 0xC0)
            appendUtf8(out, 0x0410u + (b - 0xC0u));
        else
            appendUtf8(out, kCp1251High[b - 0x80] ? kCp1251High[b - 0x80] : 0xFFFDu);
    }
    return out;
}

std::string_view utf8Prefix(std::string_view utf8, std::size_t count)
{
    std::size_t i = 0;
    std::size_t n = 0;
    while (i < utf8.size()) {
        // Bytes of the form 10xxxxxx continue a character. The count is tested at the next lead
        // byte, so the last character keeps its whole sequence.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0u) != 0x80u) {
            if (n == count)
                break;
            ++n;
        }
        ++i;
    }
    return utf8.substr(0, i);
}

std::string filesystemPath(std::string_view bytes)
{
    std::string decoded = platform::cp1250ToUtf8(bytes);
    // When neither form exists, as for a file yet to be created, the UTF-8 form is returned.
    if (decoded != bytes && !platform::fileExists(decoded)
        && platform::fileExists(std::string(bytes)))
        return std::string(bytes);
    return decoded;
}

} // namespace lm::print
