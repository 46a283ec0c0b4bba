/*
 * Takes comma- or blank-separated items off the front of a text, one per call. The reader's
 * methods share m_rest and shorten it, so they must be called in the order of the items. number()
 * cuts out a token and leaves its checking and conversion to parsePointNumber; the token is used
 * up even when it is no number.
 */
#include "app/design/item_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace lm::design {

std::optional<double> parsePointNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string_view body = text.substr(i);
    // from_chars takes no "+" and the grammar check keeps out "inf", "nan" and hex forms.
    int digits = 0;
    bool point = false;
    std::size_t j = 0;
    for (; j < body.size(); ++j) {
        if (std::isdigit(static_cast<unsigned char>(body[j])))
            ++digits;
        else if (body[j] == '.' && !point)
            point = true;
        else
            break;
    }
    // "5." and ".5" pass; "", "-" and "." stop here.
    if (digits == 0)
        return std::nullopt;
    if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < body.size() && (body[k] == '+' || body[k] == '-'))
            ++k;
        std::size_t exponentStart = k;
        while (k < body.size() && std::isdigit(static_cast<unsigned char>(body[k])))
            ++k;
        if (k == exponentStart)
            return std::nullopt;
        j = k;
    }
    if (j != body.size())
        return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A value too large for a double, such as "1e999", fails here although its grammar is right.
    if (ec != std::errc() || ptr != body.data() + body.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

void ItemReader::skipBlanks()
{
    while (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t'))
        m_rest.remove_prefix(1);
}

void ItemReader::skipSeparator()
{
    skipBlanks();
    // At most one comma goes, so an empty item counts: "1,,2" read with number() gives 1, nothing,
    // then 2.
    if (!m_rest.empty() && m_rest.front() == ',')
        m_rest.remove_prefix(1);
}

bool ItemReader::atEnd() const
{
    return m_rest.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<double> ItemReader::number()
{
    skipBlanks();
    std::size_t end = m_rest.find_first_of(" \t,");
    std::string_view token = m_rest.substr(0, end);
    m_rest.remove_prefix(token.size());
    skipSeparator();
    return parsePointNumber(token);
}

std::string ItemReader::text()
{
    skipBlanks();
    // Only a comma ends a text, so blanks inside it and before the comma are kept; without a comma
    // the whole rest is taken.
    std::size_t end = m_rest.find(',');
    std::string token(m_rest.substr(0, end));
    m_rest.remove_prefix(token.size());
    if (!m_rest.empty())
        m_rest.remove_prefix(1); // the comma
    return token;
}

} // namespace lm::design
