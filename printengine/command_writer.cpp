/*
 * Builds a print file as a list of lines in memory. Each command adds its comma-form line to
 * m_lines and, for texts and bitmaps, the following line right behind it, so the order of the
 * calls is the order in the file. Positions arrive already formatted and checked as Position
 * values, and texts and paths are cleaned and converted before they are stored. bytes() joins the
 * lines, and commit() passes the result to the atomic file write.
 */
#include "printengine/command_writer.h"

#include "platform/atomic_file.h"
#include "platform/soft_assert.h"
#include "platform/text_file.h"
#include "printengine/command_reader.h"

#include <charconv>
#include <cmath>

namespace lm::print {

namespace {

// The values have to agree with CommandCode in command_reader.h, which reads them back. The enum
// is unscoped so that a code passes as a plain int.
enum Code : int {
    kLine = 1,
    kText = 3,
    kBitmap = 5,
    kBottomReserve = 9,
    kPageNumberText = 13,
    kFrameLine = 14,
    kNeedSpace = 15,
    kBeginBlock = 16,
    kEndBlock = 17,
};

// Compares directly instead of calling std::isdigit, which is undefined for negative char values
// such as UTF-8 bytes may have.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// An optional prefix, an optional sign, digits with at most one point, at least one digit.
bool isFieldNumber(std::string_view s)
{
    // "$-3.3" and "6." pass; "@" alone fails for want of a digit and "1.2.3" at its second point.
    // A comma or blank fails as well, which keeps a field from running into the next one.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '@' || s[i] == '$'))
        ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i]))
            digit = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// Nine commas separate ten fields. Only the characters and the count are checked, not whether each
// field is a number, and an empty string passes.
bool isSettingsText(std::string_view s)
{
    int commas = 0;
    for (const char c : s) {
        if (c == ',')
            ++commas;
        else if (!isDigit(c) && c != '.' && c != '-')
            return false;
    }
    return commas <= 9;
}

// For paths: one blank for each CR or LF and everything else kept, tabs included, since the path
// must still name the file.
std::string withoutLineBreaks(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

/// Every control character (a tab, CR, LF, \x01 ...) becomes a blank: drawn, it would be a
/// box or a line break the engine does not make.
std::string withoutControlCharacters(std::string_view text)
{
    std::string out(text);
    // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
    // negative there, hence below 0x20, and would be blanked.
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = ' ';
    return out;
}

// A blank position still gets its comma, so a Text with two of them begins "3,," and the later
// fields keep their places.
std::string lineFields(int code, const Position &x, const Position &y)
{
    return std::to_string(code) + "," + x.text() + "," + y.text();
}

} // namespace

// Rounds on the decimal digits instead of by arithmetic. For 2.25 and one decimal the digits kept
// are "22", the next digit is 5, so they become "23" and the result is "2.3".
std::string formatMillimetres(float mm, int decimals)
{
    // Infinity and NaN are written as zero, so no "inf" or "nan" gets into a field.
    if (!std::isfinite(mm))
        mm = 0;
    if (decimals < 0)
        decimals = 0;
    // Forty places hold every float of a drawing's size exactly, so the digit after the last
    // place kept decides the rounding on the stored value, half away from zero.
    char buf[96];
    const double magnitude = std::fabs(static_cast<double>(mm));
    // The largest float has 39 digits before the point; with the point and 40 places that makes 80
    // characters, which fit the buffer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 40);
    if (ec != std::errc())
        return "0." + std::string(static_cast<std::size_t>(decimals), '0');
    std::string digits(buf, end);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    // `frac` has 40 digits, so `decimals` must not be above 40.
    const bool up = frac[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = whole + frac.substr(0, static_cast<std::size_t>(decimals));
    // Carries from the right: 9.96 keeps "99", both turn to 0, and the 1 put in front gives "100",
    // written as "10.0".
    if (up) {
        std::size_t i = kept.size();
        while (i > 0) {
            --i;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
            if (i == 0)
                kept.insert(kept.begin(), '1');
        }
    }
    // Counted from the right end, because a carry may have made the whole part one digit longer.
    const std::size_t wholeDigits = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, wholeDigits) + "." + kept.substr(wholeDigits);
    // Judged on the rounded digits, so that -0.04 comes out as "0.0" without a minus sign.
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    if (mm < 0 && !zero)
        out.insert(out.begin(), '-');
    return out;
}

Position Position::fixed(std::string_view literal)
{
    if (!LM_SOFT_ASSERT(isFieldNumber(literal)))
        return blank();
    return Position(std::string(literal));
}

std::string commandTextLine(std::string_view utf8Text)
{
    // The engine reads no more of a text line than kMaxTextLength characters; longer, the line
    // is cut here, where the writer knows it, rather than by the reader.
    std::string line = platform::utf8ToCp1250(withoutControlCharacters(utf8Text));
    // The cut comes after the conversion: code page 1250 has one byte for each character, while a
    // cut in UTF-8 could split one.
    if (line.size() > kMaxTextLength)
        line.resize(kMaxTextLength);
    return line;
}

// Converts there and back to see whether anything was lost. A character outside the code page
// returns as "?", the two differ, and the UTF-8 bytes are written instead. The path is never
// shortened.
std::string commandPathLine(std::string_view utf8Path)
{
    const std::string path = withoutLineBreaks(utf8Path);
    std::string cp1250 = platform::utf8ToCp1250(path);
    if (platform::cp1250ToUtf8(cp1250) == path)
        return cp1250;
    return path;
}

// Always adds two lines, an empty text included: the reader takes the line after a Text as its
// text, and without it the next command would be swallowed.
void CommandWriter::textCommand(int code,
                                const Position &x,
                                const Position &y,
                                TextSettings settings,
                                std::string_view utf8Text)
{
    std::string line = lineFields(code, x, y);
    // Refused or empty settings add no comma and leave the position alone on the line. "1,1.3,2.6"
    // at 6. and 28. gives "3,6.,28.,1,1.3,2.6".
    if (LM_SOFT_ASSERT(isSettingsText(settings.fields)) && !settings.fields.empty())
        line += "," + std::string(settings.fields);
    commandLine(std::move(line));
    m_lines.push_back(commandTextLine(utf8Text));
}

void CommandWriter::text(const Position &x,
                         const Position &y,
                         TextSettings settings,
                         std::string_view utf8Text)
{
    textCommand(kText, x, y, settings, utf8Text);
}

void CommandWriter::pageNumberText(const Position &x,
                                   const Position &y,
                                   TextSettings settings,
                                   std::string_view utf8Text)
{
    textCommand(kPageNumberText, x, y, settings, utf8Text);
}

// Pen 0 is written; only a negative pen drops the field, as in "1,10.0,25.0,1".
void CommandWriter::lineCommand(int code, const Position &x, const Position &y, int draw, int pen)
{
    std::string line = lineFields(code, x, y) + "," + std::to_string(draw);
    if (pen >= 0)
        line += "," + std::to_string(pen);
    commandLine(std::move(line));
}

void CommandWriter::line(const Position &x, const Position &y, int draw, int pen)
{
    lineCommand(kLine, x, y, draw, pen);
}

void CommandWriter::frameLine(const Position &x, const Position &y, int draw, int pen)
{
    lineCommand(kFrameLine, x, y, draw, pen);
}

void CommandWriter::bitmap(const Position &x,
                           const Position &y,
                           const Position &width,
                           const Position &height,
                           std::string_view path)
{
    commandLine(lineFields(kBitmap, x, y) + "," + width.text() + "," + height.text());
    m_lines.push_back(commandPathLine(path));
}

void CommandWriter::bottomReserve(const Position &height)
{
    commandLine(std::to_string(kBottomReserve) + "," + height.text());
}

void CommandWriter::needSpace(const Position &height)
{
    commandLine(std::to_string(kNeedSpace) + "," + height.text());
}

void CommandWriter::beginBlock()
{
    commandLine(std::to_string(kBeginBlock));
}

void CommandWriter::endBlock()
{
    commandLine(std::to_string(kEndBlock));
}

// Copies the lines as they are, already converted. `other` must be a different writer, because a
// vector cannot insert a range of its own elements.
void CommandWriter::append(const CommandWriter &other)
{
    m_lines.insert(m_lines.end(), other.m_lines.begin(), other.m_lines.end());
}

// The last line gets its CR LF too, and a writer without lines gives an empty file.
std::string CommandWriter::bytes() const
{
    std::string out;
    for (const std::string &l : m_lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

platform::Status CommandWriter::commit(const std::string &path) const
{
    return platform::writeFileAtomically(path, bytes());
}

} // namespace lm::print
