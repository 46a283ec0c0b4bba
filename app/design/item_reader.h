#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lm::design {

/// Reads the items of one line of a file written by print-statement items: a number item is
/// the characters up to the next blank, comma or line end, with a point as the decimal
/// separator; a text item runs from its first non-blank character to the next comma or the line
/// end. Leading blanks are skipped, and a comma after an item is taken with it.
class ItemReader
{
public:
    explicit ItemReader(std::string_view line)
        : m_rest(line)
    {}

    /// The next number item; nothing when it is missing or is not a number.
    std::optional<double> number();
    /// The next text item.
    std::string text();
    bool atEnd() const;

private:
    void skipBlanks();
    void skipSeparator();
    std::string_view m_rest;
};

/// A number item's text as a number: an optional sign, digits with at most one point (at least
/// one digit), an optional exponent; nothing else.
std::optional<double> parsePointNumber(std::string_view text);

} // namespace lm::design
