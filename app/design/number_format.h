#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm::design {

// Numbers as the program shows and writes them.
//
// A pattern ("#0.000", "### ##0.0", "##0.0#", ...) lays a number out by placeholders: "0" a
// digit always shown, "#" a digit shown only when significant (leading zeros of the whole part,
// trailing zeros of the decimals), the first "." the decimal separator, every other character
// written unchanged. Digits beyond the whole-part placeholders are put before the first one. The
// value is rounded half away from zero on its exact stored value: 2.675f is 2.67499995... and
// gives "2.67" with "0.00", while 0.125 (exact in binary) gives "0.13".

/// The decimal separator the system locale uses for the screen, the report and the trace files:
/// taken once from the process's locale environment (LC_ALL, LC_NUMERIC, LANG), unless set.
char systemDecimalSeparator();
/// Replaces the system separator for the rest of the process (the windowed program sets it from
/// its toolkit's locale; tests set "," for a Polish system).
void setSystemDecimalSeparator(char separator);

/// Sets the system separator for a scope and restores the previous one.
class ScopedDecimalSeparator
{
public:
    explicit ScopedDecimalSeparator(char separator)
        : m_previous(systemDecimalSeparator())
    {
        setSystemDecimalSeparator(separator);
    }

    ~ScopedDecimalSeparator() { setSystemDecimalSeparator(m_previous); }

    ScopedDecimalSeparator(const ScopedDecimalSeparator &) = delete;
    ScopedDecimalSeparator &operator=(const ScopedDecimalSeparator &) = delete;

private:
    char m_previous;
};

template <typename T>
concept Number = std::integral<T> || std::floating_point<T>;

/// `value` laid out by `pattern` with `decimalSeparator`. A value that rounds to zero carries no
/// minus sign; a negative one gets "-" before the whole text (literals included).
std::string formatPatternDouble(double value, std::string_view pattern, char decimalSeparator);

template <Number T>
std::string formatPattern(T value, std::string_view pattern, char decimalSeparator)
{
    // A float converts to double exactly, so the rounding still sees the stored value.
    return formatPatternDouble(static_cast<double>(value), pattern, decimalSeparator);
}

template <Number T>
std::string formatPattern(T value, std::string_view pattern)
{
    return formatPattern(value, pattern, systemDecimalSeparator());
}

/// `value` with `pattern` in the system locale, every "," of the result turned into ".": the form
/// of every number written to a file that this or another program reads back.
template <Number T>
std::string FormatWithDot(T value, std::string_view pattern)
{
    std::string text = formatPattern(value, pattern, systemDecimalSeparator());
    for (char &c : text)
        if (c == ',')
            c = '.';
    return text;
}

/// "-" for a value below 0, else "+" (0 included), then |value| with `pattern` in the system
/// locale.
template <Number T>
std::string FormatSigned(T value, std::string_view pattern)
{
    bool negative = value < 0;
    std::string text(1, negative ? '-' : '+');
    double magnitude = negative ? -static_cast<double>(value) : static_cast<double>(value);
    return text + formatPatternDouble(magnitude, pattern, systemDecimalSeparator());
}

/// General form of a number built into a text: the shortest decimal form, at most 7 significant
/// digits for a float and 15 for a double, exponent form ("1.234568E+08", "1E-05") outside
/// 1E-4 <= |v| < 10^digits, no blanks; whole numbers without decimals.
std::string formatGeneralFloat(float value, char decimalSeparator);
std::string formatGeneralDouble(double value, char decimalSeparator);

template <Number T>
std::string formatGeneral(T value, char decimalSeparator)
{
    if constexpr (std::integral<T>)
        return std::to_string(value);
    else if constexpr (sizeof(T) <= sizeof(float))
        return formatGeneralFloat(value, decimalSeparator);
    else
        return formatGeneralDouble(static_cast<double>(value), decimalSeparator);
}

template <Number T>
std::string formatGeneral(T value)
{
    return formatGeneral(value, systemDecimalSeparator());
}

/// A number written as an item of a print line (free format): the general form with one blank
/// before it when it is not negative (the minus sign otherwise) and one blank after it.
template <Number T>
std::string formatFree(T value, char decimalSeparator)
{
    std::string digits = formatGeneral(value, decimalSeparator);
    return (digits.front() == '-' ? digits : " " + digits) + " ";
}

template <Number T>
std::string formatFree(T value)
{
    return formatFree(value, systemDecimalSeparator());
}

/// A whole number rounded half to even (2.5 -> 2, 3.5 -> 4), the rule of a conversion from a
/// real to an integer.
double roundHalfToEven(double value);
/// The same, as a 16-bit integer; nothing when it does not fit (or is not a number).
std::optional<std::int16_t> toInt16HalfToEven(double value);

/// One line written by print-statement items. Items are joined with nothing between them;
/// `zone()` moves to the next print zone (columns 1, 15, 29, ... every 14 columns), always at
/// least one column on. Columns count characters, not bytes.
class PrintLine
{
public:
    static constexpr int kZoneWidth = 14;

    PrintLine()
        : m_separator(systemDecimalSeparator())
    {}

    explicit PrintLine(char decimalSeparator)
        : m_separator(decimalSeparator)
    {}

    /// A text item, written unchanged.
    PrintLine &item(std::string_view text);

    PrintLine &item(const char *text) { return item(std::string_view(text)); }

    PrintLine &item(const std::string &text) { return item(std::string_view(text)); }

    /// A number item in free format.
    template <Number T>
    PrintLine &item(T value)
    {
        return item(std::string_view(formatFree(value, m_separator)));
    }

    /// The comma separator: blanks up to the start of the next print zone.
    PrintLine &zone();

    /// `zone()` then `item(x)`.
    template <typename T>
    PrintLine &next(const T &x)
    {
        zone();
        return item(x);
    }

    const std::string &text() const { return m_text; }

    /// The column (1-based) the next character goes to.
    int column() const { return m_column; }

private:
    std::string m_text;
    int m_column = 1;
    char m_separator;
};

} // namespace lm::design
