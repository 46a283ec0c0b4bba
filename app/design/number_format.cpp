/*
 * Turns numbers into text by a digit pattern or in a general form, rounds reals to whole numbers
 * and builds print lines by column. The one state shared by the whole process is the decimal
 * separator, read from the environment at the first request unless it was set before. The
 * formatting functions here take the separator as an argument; the header's shorter overloads pass
 * in the shared one. Pattern formatting first rounds the magnitude to plain digit strings, then
 * places those digits among the pattern's literals, and puts the sign on last.
 */
#include "app/design/number_format.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>

namespace lm::design {
namespace {

// Means that no separator is known yet. Storing this value again makes the next request read the
// environment anew.
constexpr char kUnset = '\0';
std::atomic<char> g_separator{kUnset};

// Narrows the locale's decimal point to "," or ".", so any other character a locale might use
// becomes ".".
char separatorFromEnvironment()
{
    try {
        std::locale system("");
        char point = std::use_facet<std::numpunct<char>>(system).decimal_point();
        return point == ',' ? ',' : '.';
    } catch (...) {
        // An unknown locale name in the environment: the C locale's point.
        return '.';
    }
}

bool isPlaceholder(char c)
{
    return c == '0' || c == '#';
}

/// |value| rounded half away from zero to `decimals` decimals, as its whole-part digits (no
/// leading zeros, "" for zero) and exactly `decimals` fractional digits.
void roundedDigits(double value, int decimals, std::string &whole, std::string &fraction)
{
    double a = std::fabs(value);
    // Every double is m * 2^(e - 53) with m a 53-bit integer, so 53 - e fractional digits
    // give its exact decimal expansion; one more than the decimals decides the rounding.
    int exponent = 0;
    std::frexp(a, &exponent);
    // For 2.675f the exponent is 2, so 51 fractional digits are written and the third is a true 4,
    // not a 5 produced by an earlier rounding.
    int precision = std::max(decimals + 1, 53 - exponent);
    // The smallest double has exponent -1073 and needs 1126 digits, so the cap cuts no exact
    // expansion. With at most 309 whole digits and the point, the text stays within the
    // 1600-character buffer.
    precision = std::min(precision, 1150);
    std::array<char, 1600> buffer;
    auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), a, std::chars_format::fixed, precision);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    std::size_t point = text.find('.');
    std::string_view wholeDigits = text.substr(0, point);
    std::string_view fractionDigits =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

    std::string digits(wholeDigits);
    digits.append(fractionDigits.substr(0, static_cast<std::size_t>(decimals)));
    digits.resize(wholeDigits.size() + static_cast<std::size_t>(decimals), '0');
    // One digit is enough to decide because the expansion is exact: 5 or more means at least half.
    // The digits are those of the magnitude, so a tie moves away from zero for either sign.
    bool roundUp = fractionDigits.size() > static_cast<std::size_t>(decimals)
                   && fractionDigits[static_cast<std::size_t>(decimals)] >= '5';
    // The carry runs leftwards through nines across both parts. 99.5 with no decimals has digits
    // "99", which become "00" and then get a "1" in front, giving "100".
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    // Counted after the carry, which may have made the whole part one digit longer.
    std::size_t wholeCount = digits.size() - static_cast<std::size_t>(decimals);
    whole = digits.substr(0, wholeCount);
    fraction = digits.substr(wholeCount);
    // A whole part of zero becomes empty, which leaves it to the pattern whether a zero is shown:
    // 0.5 gives ".5" with "#.0" and "0.5" with "0.0".
    std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
}

std::string
formatGeneralImpl(double value, int significantDigits, char decimalSeparator, bool isFloat)
{
    // Negative zero compares equal to 0 too, so it gives "0" rather than "-0".
    if (value == 0)
        return "0";
    std::array<char, 64> buffer;
    auto result = isFloat ? std::to_chars(buffer.data(),
                                          buffer.data() + buffer.size(),
                                          static_cast<float>(value),
                                          std::chars_format::general,
                                          significantDigits)
                          : std::to_chars(buffer.data(),
                                          buffer.data() + buffer.size(),
                                          value,
                                          std::chars_format::general,
                                          significantDigits);
    std::string text(buffer.data(), result.ptr);
    for (char &c : text) {
        if (c == 'e')
            c = 'E';
        else if (c == '.')
            c = decimalSeparator;
    }
    return text;
}

} // namespace

char systemDecimalSeparator()
{
    char separator = g_separator.load();
    if (separator == kUnset) {
        separator = separatorFromEnvironment();
        g_separator.store(separator);
    }
    return separator;
}

void setSystemDecimalSeparator(char separator)
{
    g_separator.store(separator);
}

std::string formatPatternDouble(double value, std::string_view pattern, char decimalSeparator)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    std::size_t point = pattern.find('.');
    std::string_view wholePattern = pattern.substr(0, point);
    std::string_view fractionPattern =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    // "#" counts as well as "0", so rounding is done at the pattern's full width before trailing
    // zeros are dropped.
    int decimals = static_cast<int>(
        std::count_if(fractionPattern.begin(), fractionPattern.end(), isPlaceholder));

    std::string whole;
    std::string fraction;
    roundedDigits(value, decimals, whole, fraction);

    // Whole part: "0" placeholders from the first one on force their digits.
    std::size_t firstZero = wholePattern.find('0');
    std::size_t forced = 0;
    if (firstZero != std::string_view::npos)
        forced = static_cast<std::size_t>(
            std::count_if(wholePattern.begin() + static_cast<std::ptrdiff_t>(firstZero),
                          wholePattern.end(),
                          isPlaceholder));
    if (whole.size() < forced)
        whole.insert(0, forced - whole.size(), '0');

    // Fill the whole-part placeholders from the right; surplus digits go before the first one.
    std::string wholeText;
    std::size_t next = whole.size();
    std::size_t firstPlaceholder = wholePattern.find_first_of("0#");
    // The text is built backwards and reversed afterwards. Literals are written even when the
    // digits have run out: with "### ##0.0", 12345.6 gives "12 345.6" but 5 gives " 5.0", its
    // blank kept.
    for (std::size_t i = wholePattern.size(); i > 0; --i) {
        char c = wholePattern[i - 1];
        if (!isPlaceholder(c)) {
            wholeText.push_back(c);
            continue;
        }
        if (next > 0)
            wholeText.push_back(whole[--next]);
        if (i - 1 == firstPlaceholder)
            while (next > 0)
                wholeText.push_back(whole[--next]);
    }
    std::reverse(wholeText.begin(), wholeText.end());
    // Without a whole-part placeholder the loop places no digits, so they are put in front here:
    // 12.5 with ".00" gives "12.50".
    if (firstPlaceholder == std::string_view::npos && next > 0 && point != std::string_view::npos)
        wholeText.insert(0, whole.substr(0, next)); // "#.#"-less forms like ".00"

    // Fraction: digits from the left; trailing zeros at "#" placeholders are dropped.
    std::size_t keep = fraction.size();
    {
        std::size_t digit = fraction.size();
        // Goes from the right and stops at the first "0" placeholder or nonzero digit. 2.5 with
        // "##0.0#" has decimals "50"; the last zero is dropped and "2.5" remains.
        for (std::size_t i = fractionPattern.size(); i > 0 && keep > 0; --i) {
            char c = fractionPattern[i - 1];
            if (!isPlaceholder(c))
                continue;
            --digit;
            if (c == '#' && fraction[digit] == '0' && digit + 1 == keep)
                keep = digit;
            else
                break;
        }
    }
    std::string fractionText;
    std::size_t digit = 0;
    for (char c : fractionPattern) {
        if (!isPlaceholder(c)) {
            fractionText.push_back(c);
        } else {
            if (digit < keep)
                fractionText.push_back(fraction[digit]);
            ++digit;
        }
    }

    // Judged on the rounded digits, so -0.004 with "0.00" loses its sign. Forced zeros may have
    // filled the whole part, hence the search for a nonzero digit instead of a test for empty.
    bool isZero = whole.find_first_not_of('0') == std::string::npos
                  && fraction.find_first_not_of('0') == std::string::npos;
    std::string text;
    if (value < 0 && !isZero)
        text.push_back('-');
    text += wholeText;
    if (point != std::string_view::npos) {
        // Written even when all decimals were dropped: 2 with "#.#" gives "2." with the separator
        // at the end.
        text.push_back(decimalSeparator);
        text += fractionText;
    }
    return text;
}

std::string formatGeneralFloat(float value, char decimalSeparator)
{
    return formatGeneralImpl(static_cast<double>(value), 7, decimalSeparator, true);
}

std::string formatGeneralDouble(double value, char decimalSeparator)
{
    return formatGeneralImpl(value, 15, decimalSeparator, false);
}

// Infinity passes through unchanged, which `ReadTypedWholeNumber16` relies on to refuse it by
// range.
double roundHalfToEven(double value)
{
    // The default floating-point environment rounds to nearest, ties to even.
    return std::nearbyint(value);
}

std::optional<std::int16_t> toInt16HalfToEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    double rounded = roundHalfToEven(value);
    // Tested after rounding and before the cast, which is undefined for a value that does not fit.
    // 32767.4 gives 32767, 32767.5 rounds to 32768 and gives nothing, while -32768.5 rounds to
    // -32768 and fits.
    if (rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

PrintLine &PrintLine::item(std::string_view text)
{
    m_text.append(text);
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // count UTF-8 lead bytes only
            ++m_column;
    return *this;
}

PrintLine &PrintLine::zone()
{
    // Columns 1 to 14 all lead to 15, and 15 leads to 29, so at least one blank is added even at
    // the start of a zone.
    int target = ((m_column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    m_text.append(static_cast<std::size_t>(target - m_column), ' ');
    m_column = target;
    return *this;
}

} // namespace lm::design
