#include "app/design/number_entry.h"

#include "app/design/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace lm::design {
namespace {

enum class Conversion {
    Ok,
    NotANumber,
    Overflow
};

/// Beyond any power of ten a double holds, so a count of digits or an exponent held at it still
/// tells on which side of the range a number lies.
constexpr long long kPowerBound = 1000000000;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// The locale's number rules: blanks around, an optional sign, digits with at most one decimal
/// separator (at least one digit), an optional exponent.
Conversion convert(std::string_view text, char separator, float &value)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    std::string normal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normal.push_back('-');
        ++i;
    }
    int digits = 0;
    // The power of ten of the first significant digit, as far as the digits before the exponent
    // tell it (held at kPowerBound, far beyond any double, however long the run of digits).
    long long leadingPower = 0;
    bool significant = false;
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
            if (!significant && c != '0') {
                significant = true;
                if (seenSeparator)
                    --leadingPower;
            } else if (significant != seenSeparator) {
                // A whole digit after the first significant one, or a zero of the fraction
                // before it.
                leadingPower += significant ? 1 : -1;
            }
            leadingPower = std::clamp(leadingPower, -kPowerBound, kPowerBound);
            normal.push_back(c);
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
            normal.push_back('.');
        } else {
            break;
        }
    }
    if (digits == 0)
        return Conversion::NotANumber;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal.push_back('e');
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            normal.push_back(text[i++]);
        }
        int exponentDigits = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            normal.push_back(text[i]);
            ++exponentDigits;
            exponent = std::min(exponent * 10 + (text[i] - '0'), kPowerBound);
        }
        if (exponentDigits == 0)
            return Conversion::NotANumber;
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return Conversion::NotANumber;

    const char *first = normal.data();
    const char *last = normal.data() + normal.size();
    double wide = 0;
    auto [ptr, ec] = std::from_chars(first, last, wide);
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: too large when its first significant digit stands above the units
        // ("1e400"), else too small for any real ("1e-400", "0.000...1"), which is 0.
        if (leadingPower + exponent > 0)
            return Conversion::Overflow;
        value = 0;
        return Conversion::Ok;
    }
    if (ec != std::errc() || ptr != last)
        return Conversion::NotANumber;
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
        return Conversion::Overflow;
    // Straight from the text, so the float is the one nearest the decimal value.
    float narrow = 0;
    auto narrowResult = std::from_chars(first, last, narrow);
    value = narrowResult.ec == std::errc() ? narrow : static_cast<float>(wide);
    return Conversion::Ok;
}

bool isEmptyBox(std::string_view text)
{
    return text.empty() || text == " ";
}

std::string namePrefix(std::string_view what)
{
    return what.empty() ? std::string() : std::string(what) + ": ";
}

/// `text` converted under the locale's separator, with the other kind turned into it first.
Conversion convertEitherSeparator(std::string_view text, float &value)
{
    // The separator the locale writes in 1.2 formatted "#.#".
    const char separator = formatPattern(1.2f, "#.#")[1];
    std::string local(text);
    for (char &c : local) {
        if (separator == '.' && c == ',')
            c = '.';
        else if (separator != '.' && c == '.')
            c = separator;
    }
    return convert(local, separator, value);
}

/// The sign a text that overflowed was typed with.
bool typedNegative(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return !text.empty() && text.front() == '-';
}

} // namespace

float ParseNumber(std::string_view text, MessageBoxes &boxes)
{
    return ParseNumber(text, boxes, {});
}

float ParseNumber(std::string_view text, MessageBoxes &boxes, std::string_view what)
{
    const std::string named = namePrefix(what);
    if (isEmptyBox(text)) {
        boxes.show(kEmptyFieldTitle, named + kEmptyFieldText, MessageIcon::Exclamation);
        return 0;
    }
    float value = 0;
    switch (convertEitherSeparator(text, value)) {
    case Conversion::Ok:
        return value;
    case Conversion::NotANumber:
        boxes.show(kNotANumberTitle, named + kNotANumberText, MessageIcon::Exclamation);
        return 0;
    case Conversion::Overflow:
        boxes.show(kNotANumberTitle,
                   named + kNotANumberText + " " + std::to_string(kOverflowCode),
                   MessageIcon::Exclamation);
        return 0;
    }
    return 0;
}

std::string notANumberText(std::string_view what)
{
    return namePrefix(what) + "podany ciąg znaków nie tworzy liczby.";
}

std::optional<float>
ReadTypedNumber(std::string_view text, std::string_view what, MessageBoxes &boxes)
{
    if (isEmptyBox(text)) {
        boxes.show(kEmptyFieldTitle, namePrefix(what) + kEmptyFieldText, MessageIcon::Exclamation);
        return 0.0f;
    }
    float value = 0;
    switch (convertEitherSeparator(text, value)) {
    case Conversion::Ok:
        return value;
    case Conversion::NotANumber:
        break;
    case Conversion::Overflow:
        return typedNegative(text) ? -std::numeric_limits<float>::infinity()
                                   : std::numeric_limits<float>::infinity();
    }
    boxes.show(kNotANumberTitle, notANumberText(what), MessageIcon::Critical);
    return std::nullopt;
}

std::optional<float> ReadTypedNumber(std::string_view text,
                                     std::string_view what,
                                     const ValueRange &range,
                                     MessageBoxes &boxes,
                                     const char *refusal)
{
    const std::optional<float> v = ReadTypedNumber(text, what, boxes);
    if (!v)
        return std::nullopt;
    if (!refusal)
        return checkValueRange(*v, range, what, boxes);
    if (inValueRange(*v, range))
        return v;
    boxes.show(kNotANumberTitle, refusal, MessageIcon::Critical);
    return std::nullopt;
}

std::string outOfRangeText(std::string_view what, int min, int max)
{
    return std::string(what) + " musi być liczbą całkowitą od " + std::to_string(min) + " do "
           + std::to_string(max) + ".";
}

std::optional<std::int16_t> ParseWholeNumber16(
    std::string_view text, int min, int max, std::string_view what, MessageBoxes &boxes)
{
    float number = ParseNumber(text, boxes, what);
    double rounded = roundHalfToEven(static_cast<double>(number));
    if (rounded < min || rounded > max) {
        boxes.show("UWAGA!", outOfRangeText(what, min, max), MessageIcon::Critical);
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> ReadTypedWholeNumber16(
    std::string_view text, int min, int max, std::string_view what, MessageBoxes &boxes)
{
    const std::optional<float> number = ReadTypedNumber(text, what, boxes);
    if (!number)
        return std::nullopt;
    // An infinity stays one after rounding, so the range refuses it.
    const double rounded = roundHalfToEven(static_cast<double>(*number));
    if (!(rounded >= min && rounded <= max)) {
        boxes.show(kNotANumberTitle, outOfRangeText(what, min, max), MessageIcon::Critical);
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

} // namespace lm::design
