#pragma once

// One command line of a print command file: the comma form turned into fixed columns, and the
// read forms of the fields. Columns are counted from 1, as the command files' layout is written.

#include <optional>
#include <string>
#include <string_view>

namespace lm::print {

/// Characters of a command line that count; the rest is ignored.
constexpr std::size_t kCommandLineWidth = 256;

/// A field as read: left blank, read as a value, or not readable.
template <typename T>
struct Field
{
    enum class State {
        Blank,
        Value,
        Bad
    };
    State state = State::Blank;
    T value{};

    bool blank() const { return state == State::Blank; }

    bool given() const { return state == State::Value; }

    bool bad() const { return state == State::Bad; }
};

/// A command line in fixed columns, padded with blanks to kCommandLineWidth.
class FixedLine
{
public:
    FixedLine()
        : m_text(kCommandLineWidth, ' ')
    {}

    /// Takes the first kCommandLineWidth characters of `text`, padded with blanks.
    explicit FixedLine(std::string_view text);

    const std::string &text() const { return m_text; }

    /// Column `col` (1-based).
    char at(std::size_t col) const { return m_text[col - 1]; }

    void set(std::size_t col, char c) { m_text[col - 1] = c; }

    /// Columns first..last (1-based, inclusive).
    std::string_view columns(std::size_t first, std::size_t last) const;
    bool blank(std::size_t first, std::size_t last) const;

    /// Fixed-point field: one number, blanks ignored, an all-blank field reads as 0; a number
    /// without a decimal point is whole millimetres.
    Field<float> fixedPoint(std::size_t first, std::size_t last) const;
    /// Integer field: a whole number with optional sign, blanks ignored, all blank reads as 0.
    Field<int> integer(std::size_t first, std::size_t last) const;
    /// Free-form field: the first number written in the columns; Blank when all blank.
    Field<float> freeFormReal(std::size_t first, std::size_t last) const;
    Field<int> freeFormInteger(std::size_t first, std::size_t last) const;

    /// Flag character: off for a blank or "0", on for anything else.
    bool flag(std::size_t col) const { return at(col) != ' ' && at(col) != '0'; }

    /// The line without its trailing blanks.
    std::string trimmed() const;

private:
    std::string m_text;
};

/// Turns a line holding a comma into fixed columns (NormaliseCommandLine). Empty when the line is
/// rejected: the code before the first comma is not a whole number, or it is below 1.
std::optional<FixedLine> normaliseCommandLine(std::string_view line);

/// The steps before a command line's columns are read: the first 256 characters, leading blanks
/// removed (unless `keepLeadingBlanks`, for lines read back from the deferral file), the comma
/// form converted. Empty for a comment line and for a rejected comma-form line.
std::optional<FixedLine> prepareCommandLine(std::string_view line, bool keepLeadingBlanks = false);

/// The command code in columns 1-2; 0 when it cannot be read or lies outside 1 to 17.
int commandCode(const FixedLine &line);

// Number forms, usable on their own.

/// A fixed-point number as one token (blanks already removed): sign, digits, point, fraction,
/// exponent with E or D. Empty text reads as 0.
std::optional<float> parseFixedPoint(std::string_view packed);
/// A whole number with one optional sign (blanks already removed). Empty text reads as 0;
/// a number beyond the int range does not read.
std::optional<int> parseInteger(std::string_view packed);
/// The first blank- or comma-separated item of `text` read as a real; empty when there is none
/// or it is not a number.
std::optional<float> firstFreeFormReal(std::string_view text);
std::optional<int> firstFreeFormInteger(std::string_view text);

/// Removes the blanks of `text`.
std::string withoutBlanks(std::string_view text);
/// `text` without its trailing blanks.
std::string_view trimTrailingBlanks(std::string_view text);

} // namespace lm::print
