/*
 * Turns one line of a command file into 256 fixed columns and reads typed fields out of them.
 * prepareCommandLine cuts the line, drops comments and leading blanks, and hands a line with a
 * comma to normaliseCommandLine, which spreads the comma-separated fields over the column slots of
 * its code. Either way the result is a FixedLine, so commandCode and the field readers need not
 * know which form was written. The field readers tell a blank field from an unreadable one, and
 * rest on number parsers that know nothing of columns.
 */
#include "printengine/command_line.h"

#include <charconv>
#include <limits>
#include <span>

namespace lm::print {

namespace {

// One field's columns, counted from 1 with both ends included, as FixedLine::set takes them. The
// tables below list the slots in the order in which the fields follow the code.
struct Slot
{
    std::size_t first;
    std::size_t last;
};

constexpr Slot kLineSlots[] = {{3, 12}, {13, 22}, {23, 23}, {24, 25}};
constexpr Slot kPolylineSlots[] = {{3, 6}, {7, 8}};
constexpr Slot kTextSlots[] = {{3, 11},
                               {12, 20},
                               {21, 22},
                               {23, 27},
                               {28, 32},
                               {33, 38},
                               {39, 44},
                               {45, 45},
                               {46, 46},
                               {47, 47},
                               {48, 50},
                               {51, 80}};
constexpr Slot kShapeSlots[] = {{3, 11}, {12, 20}, {21, 22}, {23, 29}, {30, 36}, {37, 37}};
constexpr Slot kBitmapSlots[] = {{3, 11}, {12, 20}, {21, 27}, {28, 34}};
constexpr Slot kOneSmallSlot[] = {{3, 4}};
constexpr Slot kHeightSlot[] = {{3, 12}};
constexpr Slot kNeedSpaceSlots[] = {{3, 12}, {13, 22}};

/// The field slots of the comma form for each code (IPO, IKO; their count is ILO).
std::span<const Slot> commaSlots(int code)
{
    switch (code) {
    case 1:
    case 14:
        return kLineSlots;
    case 2:
        return kPolylineSlots;
    case 3:
    case 13:
        return kTextSlots;
    case 4:
    case 6:
        return kShapeSlots;
    case 5:
        return kBitmapSlots;
    case 7:
    case 8:
    case 11:
    case 12:
    case 16:
    case 17:
        return kOneSmallSlot;
    case 9:
        return kHeightSlot;
    case 15:
        return kNeedSpaceSlots;
    default:
        // No slots: normaliseCommandLine then keeps the code and drops the fields.
        return {};
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Digits, optional point and fraction, optional exponent; the whole text must be consumed.
std::optional<float> parseRealToken(std::string_view t, bool allowExponent)
{
    std::size_t i = 0;
    // The number rewritten in the form from_chars reads, so "1.5D2" becomes "1.5e2" and reads as
    // 150.
    std::string normal;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        normal += t[i++];
    // Counted on both sides of the point, so "5." and ".5" pass this test while "." and a lone
    // sign fail.
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        normal += t[i++];
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        normal += t[i++];
        while (i < t.size() && isDigit(t[i])) {
            normal += t[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (allowExponent && i < t.size()
        && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        normal += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            normal += t[i++];
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            normal += t[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    // Leftover text makes the whole token unreadable: "12a" is not taken as 12.
    if (i != t.size())
        return std::nullopt;
    // from_chars reads without the locale but rejects a leading "+".
    const char *begin = normal.c_str();
    if (*begin == '+')
        ++begin;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(begin, normal.c_str() + normal.size(), value);
    if (ec == std::errc::result_out_of_range)
        return std::nullopt;
    if (ec != std::errc() || ptr != normal.c_str() + normal.size())
        return std::nullopt;
    return value;
}

// Skips leading blanks and tabs, then stops at a blank, tab, comma or slash: " 12/3" gives "12".
// The item is empty when a comma or slash comes first, which the callers report as no number.
std::string_view firstItem(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    std::size_t end = start;
    while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t'
           && text[end] != '/')
        ++end;
    return text.substr(start, end - start);
}

} // namespace

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ')
            out += c;
    return out;
}

std::string_view trimTrailingBlanks(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return text.substr(0, n);
}

// FixedLine::fixedPoint returns Blank before it gets here with an all-blank field, so the 0 for
// empty text serves direct callers.
std::optional<float> parseFixedPoint(std::string_view packed)
{
    if (packed.empty())
        return 0.0f;
    return parseRealToken(packed, true);
}

std::optional<int> parseInteger(std::string_view packed)
{
    if (packed.empty())
        return 0;
    const bool negative = packed[0] == '-';
    const std::size_t i = negative || packed[0] == '+' ? 1 : 0;
    // One sign only: from_chars would take a second '-' as the number's own.
    if (i == packed.size() || !isDigit(packed[i]))
        return std::nullopt;
    // The digits are read wide and the sign applied there, so -2147483648 reads as it stands.
    long long magnitude = 0;
    const auto [ptr, ec] =
        std::from_chars(packed.data() + i, packed.data() + packed.size(), magnitude);
    if (ec != std::errc() || ptr != packed.data() + packed.size())
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    // The wide value is checked before narrowing: 2147483648 fits long long but not int and does
    // not read.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> firstFreeFormReal(std::string_view text)
{
    const std::string_view item = firstItem(text);
    if (item.empty())
        return std::nullopt;
    return parseRealToken(item, true);
}

std::optional<int> firstFreeFormInteger(std::string_view text)
{
    const std::string_view item = firstItem(text);
    if (item.empty())
        return std::nullopt;
    return parseInteger(item);
}

// As many characters are replaced as are inserted, so m_text keeps exactly kCommandLineWidth of
// them; at() and set() index it unchecked and rely on that.
FixedLine::FixedLine(std::string_view text)
    : m_text(kCommandLineWidth, ' ')
{
    m_text.replace(0, std::min(text.size(), kCommandLineWidth), text.substr(0, kCommandLineWidth));
}

// Needs 1 <= first <= last <= kCommandLineWidth. The view points into m_text, so it shows later
// set() calls and must not outlive the line.
std::string_view FixedLine::columns(std::size_t first, std::size_t last) const
{
    return std::string_view(m_text).substr(first - 1, last - first + 1);
}

bool FixedLine::blank(std::size_t first, std::size_t last) const
{
    return columns(first, last).find_first_not_of(' ') == std::string_view::npos;
}

namespace {

/// A field that is not blank: its value, or bad when it does not read.
template <typename T>
Field<T> readField(std::optional<T> v)
{
    Field<T> f;
    if (v) {
        f.state = Field<T>::State::Value;
        f.value = *v;
    } else {
        // The value stays at its default of 0, so callers have to look at the state to tell a bad
        // field from a written 0.
        f.state = Field<T>::State::Bad;
    }
    return f;
}

} // namespace

Field<float> FixedLine::fixedPoint(std::size_t first, std::size_t last) const
{
    if (blank(first, last))
        return {};
    // Blanks are taken out before parsing, so "1 2" in the columns reads as 12.
    return readField(parseFixedPoint(withoutBlanks(columns(first, last))));
}

Field<int> FixedLine::integer(std::size_t first, std::size_t last) const
{
    if (blank(first, last))
        return {};
    return readField(parseInteger(withoutBlanks(columns(first, last))));
}

Field<float> FixedLine::freeFormReal(std::size_t first, std::size_t last) const
{
    if (blank(first, last))
        return {};
    // The blanks stay in here, because they end the item: "1 2" reads as 1. Columns that hold only
    // a comma or slash are Bad, not Blank.
    return readField(firstFreeFormReal(columns(first, last)));
}

Field<int> FixedLine::freeFormInteger(std::size_t first, std::size_t last) const
{
    if (blank(first, last))
        return {};
    return readField(firstFreeFormInteger(columns(first, last)));
}

std::string FixedLine::trimmed() const
{
    return std::string(trimTrailingBlanks(m_text));
}

// The code before the comma may stand anywhere ahead of it, and a line with nothing there, such as
// ",5", is rejected. A line without a comma comes back unchanged apart from cutting and padding.
std::optional<FixedLine> normaliseCommandLine(std::string_view line)
{
    std::string old(line.substr(0, std::min(line.size(), kCommandLineWidth)));
    // Padded to full width so that a field without a comma after it can run to kCommandLineWidth.
    old.resize(kCommandLineWidth, ' ');
    const std::size_t comma = old.find(',');
    if (comma == std::string::npos)
        return FixedLine(old);
    const auto code = firstFreeFormInteger(std::string_view(old).substr(0, comma));
    if (!code || *code < 1)
        return std::nullopt;

    FixedLine out;
    // Right-aligned in columns 1-2; a code of three digits or more cannot be valid and is
    // written as "**" so that it reads as unreadable, as an overflowing I2 edit would.
    if (*code < 10) {
        out.set(2, static_cast<char>('0' + *code));
    } else if (*code < 100) {
        out.set(1, static_cast<char>('0' + *code / 10));
        out.set(2, static_cast<char>('0' + *code % 10));
    } else {
        out.set(1, '*');
        out.set(2, '*');
    }
    // Whatever follows the comma of code 10 is dropped.
    if (*code == 10)
        return out;

    std::size_t pos = comma + 1; // the old line is consumed up to here
    // Each field goes to the left end of its slot: "2,10,4" puts "10" in columns 3-4 and "4" in
    // column 7. Fields beyond the last slot are ignored.
    for (const Slot &slot : commaSlots(*code)) {
        const std::size_t next = old.find(',', pos);
        const std::size_t end = next == std::string::npos ? kCommandLineWidth : next;
        std::size_t col = slot.first;
        // Blanks of the field are skipped, and characters that no longer fit are dropped rather
        // than running into the next slot. An empty field between two commas leaves its slot
        // blank, so it later reads as Blank.
        for (std::size_t i = pos; i < end && col <= slot.last; ++i) {
            if (old[i] != ' ')
                out.set(col++, old[i]);
        }
        // That was the last field; the remaining slots keep the blanks that FixedLine starts with.
        if (next == std::string::npos)
            break;
        pos = next + 1;
    }
    return out;
}

std::optional<FixedLine> prepareCommandLine(std::string_view line, bool keepLeadingBlanks)
{
    // Cut before leading blanks are removed, so those blanks count towards the 256 characters.
    line = line.substr(0, std::min(line.size(), kCommandLineWidth));
    // Tested before the blanks go, so a semicolon marks a comment only as the very first
    // character.
    if (!line.empty() && line[0] == ';')
        return std::nullopt;
    if (!keepLeadingBlanks) {
        const std::size_t start = line.find_first_not_of(' ');
        // A line of nothing but blanks becomes an empty view and then an all-blank FixedLine, for
        // which commandCode gives 0.
        line = start == std::string_view::npos ? std::string_view() : line.substr(start);
    }
    if (line.find(',') != std::string_view::npos)
        return normaliseCommandLine(line);
    return FixedLine(line);
}

// Either column may hold a one-digit code, since integer() ignores blanks: "7 " and " 7" both give
// 7. Blank columns, the "**" of an oversized code and numbers such as 18 all end as 0.
int commandCode(const FixedLine &line)
{
    const Field<int> code = line.integer(1, 2);
    if (!code.given() || code.value < 1 || code.value > 17)
        return 0;
    return code.value;
}

} // namespace lm::print
