/*
 * Moves the report's two header lines and first page number between the design data and the
 * dialog's boxes. LoadHeaderDialog fills the boxes, and AcceptHeaderDialog takes them back through
 * parsePageNumber, which yields a 16-bit number or nothing. The parser first rewrites the typed
 * text into the form std::from_chars reads, so the locale matters only during that rewriting.
 */
#include "app/report/header_dialog.h"

#include "app/design/number_format.h"
#include "app/design/value_ranges.h"

#include <charconv>
#include <cmath>
#include <string>

namespace lm::report {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

HeaderDialogBoxes LoadHeaderDialog(const design::DesignData &d)
{
    return {d.ReportHeaderLine1, d.ReportHeaderLine2, std::to_string(d.FirstPageNumber)};
}

std::optional<std::int16_t> parsePageNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // Sign, digits, at most one decimal sign; the locale's sign or the other one.
    std::string normal;
    std::size_t i = 0;
    // std::from_chars accepts no plus sign, so "+7" goes on as "7", while a minus is kept.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normal.push_back('-');
        ++i;
    }
    int digits = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            normal.push_back(c);
        } else if ((c == ',' || c == '.' || c == design::systemDecimalSeparator()) && !separator) {
            separator = true;
            normal.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    // Digits are counted separately because "-" or "," alone leaves `normal` non-empty without
    // being a number.
    if (digits == 0 || normal.size() > 40)
        return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec != std::errc() || ptr != normal.data() + normal.size())
        return std::nullopt;
    const double rounded = design::roundHalfToEven(value);
    // Checked after rounding and before the cast: 32767.4 passes as 32767, but 32767.5 rounds to
    // 32768 and is refused.
    if (rounded < design::kLowestFirstPage || rounded > design::kHighestFirstPage)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

bool AcceptHeaderDialog(design::DesignData &d,
                        const HeaderDialogBoxes &boxes,
                        design::MessageBoxes &messages)
{
    // Parsed ahead of the assignments, so a refusal cannot leave the header lines changed and the
    // page number old.
    const std::optional<std::int16_t> page = parsePageNumber(boxes.Text2);
    if (!page) {
        messages.show(
            kPageNumberRefusalTitle, kPageNumberRefusalText, design::MessageIcon::Exclamation);
        return false;
    }
    d.ReportHeaderLine1 = boxes.Text1_0;
    d.ReportHeaderLine2 = boxes.Text1_1;
    d.FirstPageNumber = *page;
    return true;
}

} // namespace lm::report
