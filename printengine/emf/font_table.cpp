/*
 * Decides which installed family stands in for a requested face name, and converts text between
 * the encodings the printing code uses. mapFaceName() normalises the name, looks it up in a fixed
 * table and flags Symbol text. Text under that flag is meant for symbolTextToUnicode(), which
 * takes each character back to its one-byte code and looks up the sign that code shows. The two
 * UTF conversions are independent of the font tables. Nothing here keeps state between calls.
 */
#include "font_table.h"

#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lm::print {

namespace {

std::string lowerCase(std::string_view s)
{
    // The conversion goes through unsigned char because std::tolower() is undefined for negative
    // values, which bytes of a non-ASCII name may be.
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return out;
}

// The script variants of the Windows fonts ("Arial CE", "Arial CYR", ...) share one outline here.
std::string withoutScriptSuffix(std::string name)
{
    // Blanks go first, so that "arial ce " still ends in a suffix. The suffixes are in lower case,
    // so the name must have been through lowerCase() already.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    static constexpr std::array<std::string_view, 6> kSuffixes = {
        " ce", " cyr", " greek", " baltic", " tur", " (hebrew)"};
    for (std::string_view suffix : kSuffixes) {
        // At most one suffix comes off: "times new roman ce" becomes "times new roman". Requiring
        // a longer name keeps the result from becoming empty.
        if (name.size() > suffix.size() && name.ends_with(suffix)) {
            name.resize(name.size() - suffix.size());
            break;
        }
    }
    return name;
}

struct FaceRule
{
    std::string_view name;
    FaceKind kind;
};

// Names are compared whole, so the order of rows does not matter and "arial" does not catch "arial
// narrow". A new row must be in lower case and without a script suffix, or it can never match.
constexpr std::array<FaceRule, 14> kFaceRules = {{
    {"arial", FaceKind::Sans},
    {"helvetica", FaceKind::Sans},
    {"system", FaceKind::Sans},
    {"ms sans serif", FaceKind::Sans},
    {"microsoft sans serif", FaceKind::Sans},
    {"liberation sans", FaceKind::Sans},
    {"times new roman", FaceKind::Serif},
    {"times", FaceKind::Serif},
    {"ms serif", FaceKind::Serif},
    {"liberation serif", FaceKind::Serif},
    {"courier new", FaceKind::Mono},
    {"courier", FaceKind::Mono},
    {"lucida console", FaceKind::Mono},
    {"liberation mono", FaceKind::Mono},
}};

// These names reach fontconfig through FontMetrics::resolve(), so they must be spelled as the
// installed families are. Sans is also the answer for a value outside the enumeration.
std::string familyOf(FaceKind kind)
{
    switch (kind) {
    case FaceKind::Serif:
        return "Liberation Serif";
    case FaceKind::Mono:
        return "Liberation Mono";
    case FaceKind::Sans:
        break;
    }
    return "Liberation Sans";
}

// The Symbol font's layout of the printable ASCII codes 0x20..0x7E: Greek letters on the Latin
// ones, mathematical signs on some punctuation.
constexpr std::array<char16_t, 95> kSymbolAscii = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, // 20-29
    0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, // 2A-33
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, // 34-3D
    0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, // 3E-47
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, // 48-51
    0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, // 52-5B
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, // 5C-65
    0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, // 66-6F
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, // 70-79
    0x03B6, 0x007B, 0x007C, 0x007D, 0x223C,                                         // 7A-7E
};

// The signs of the upper half that a calculation report can use.
struct HighSymbol
{
    unsigned char code;
    char16_t unicode;
};

// Searched by code from front to back. Codes that are absent here come out of
// symbolCodeToUnicode() unchanged.
constexpr std::array<HighSymbol, 22> kSymbolHigh = {{
    {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA5, 0x221E}, {0xAB, 0x2194}, {0xAC, 0x2190}, {0xAD, 0x2191},
    {0xAE, 0x2192}, {0xAF, 0x2193}, {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB2, 0x2033}, {0xB3, 0x2265},
    {0xB4, 0x00D7}, {0xB6, 0x2202}, {0xB7, 0x2022}, {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261},
    {0xBB, 0x2248}, {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xE5, 0x2211},
}};

} // namespace

using platform::appendUtf8;
using platform::decodeUtf8;

InstalledFace mapFaceName(std::string_view faceName)
{
    std::string name = withoutScriptSuffix(lowerCase(faceName));
    // Handled ahead of the table because no row there can set the Symbol flag. The serif outline
    // is used to draw the converted characters.
    if (name == "symbol")
        return {familyOf(FaceKind::Serif), FaceKind::Serif, true};
    for (const FaceRule &rule : kFaceRules) {
        if (name == rule.name)
            return {familyOf(rule.kind), rule.kind, false};
    }
    return {familyOf(FaceKind::Sans), FaceKind::Sans, false};
}

char32_t symbolCodeToUnicode(unsigned char code)
{
    // Code 0x61, the letter "a", takes entry 65, which is U+03B1, the Greek alpha.
    if (code >= 0x20 && code <= 0x7E)
        return kSymbolAscii[code - 0x20];
    for (const HighSymbol &s : kSymbolHigh) {
        if (s.code == code)
            return s.unicode;
    }
    return code;
}

std::string symbolTextToUnicode(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    size_t i = 0;
    while (i < utf8.size()) {
        // decodeUtf8() moves i past the character, so start and i enclose its original bytes for
        // the code page conversion below.
        size_t start = i;
        char32_t c = decodeUtf8(utf8, i);
        if (c < 0x80) {
            appendUtf8(out, symbolCodeToUnicode(static_cast<unsigned char>(c)));
            continue;
        }
        // The command file held a code page 1250 byte; the Symbol font reads that byte's code.
        std::string byte = platform::utf8ToCp1250(utf8.substr(start, i - start));
        // Anything that does not convert to exactly one byte gets code 0, which is below 0x80 and
        // so leaves the character as it was.
        unsigned char code = byte.size() == 1 ? static_cast<unsigned char>(byte[0]) : 0;
        char32_t mapped = code >= 0x80 ? symbolCodeToUnicode(code) : c;
        // "Ł" is byte 0xA3 and becomes U+2264, the less-or-equal sign. "č" is byte 0xE8, which has
        // no entry and comes back as the bare code; taken as Unicode that would be "è", so the
        // original character is kept.
        appendUtf8(out, mapped == char32_t{code} ? c : mapped);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = decodeUtf8(utf8, i);
        // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose upper
        // bits give D83D and lower ten bits DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        // A complete pair is joined first and its second unit skipped. Whatever surrogate remains
        // stands alone, and UTF-8 has no valid form for it.
        char32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00
            && utf16[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace lm::print
