/*
 * Measures a text in the engine's font and cuts it to a width. Both public functions first have
 * measureFor turn the comma-separated settings into a resolved font and a horizontal scale, then
 * pass the text through commandTextLine and back to UTF-8, so the converted text is measured, not
 * the caller's. fitToWidth counts in device units and does its cutting on the one-byte form.
 */
#include "app/report/text_fit.h"

#include "platform/text_file.h"
#include "printengine/emf/font_metrics.h"
#include "printengine/emf/font_table.h"
#include "printengine/emf/recorded_device.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace lm::report {

namespace {

/// The engine's starting font table; the report writes no table of its own.
constexpr std::array<const char *, 5> kFonts = {
    "Courier New CE", "Symbol", "Times New Roman CE", "System CE", "Arial CE"};

// Empty fields are kept so that positions hold: "a,,b" gives three views, an empty string one
// empty view. The views point into the caller's characters and must not outlive them.
std::vector<std::string_view> fieldsOf(std::string_view s)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
        if (comma == std::string_view::npos)
            return out;
        start = comma + 1;
    }
}

/// Field i of `settings`, or of `inherited` when blank there.
std::string_view field(std::size_t i, print::TextSettings settings, print::TextSettings inherited)
{
    const auto own = fieldsOf(settings.fields);
    if (i < own.size() && !own[i].empty())
        return own[i];
    const auto old = fieldsOf(inherited.fields);
    // A field blank or missing in both comes back empty, which number() turns into its fallback.
    return i < old.size() ? old[i] : std::string_view();
}

double number(std::string_view s, double fallback)
{
    double v = fallback;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts "inf" and "nan" as numbers, hence the finite check. Trailing characters
    // are ignored: "12x" gives 12.
    return ec == std::errc() && std::isfinite(v) ? v : fallback;
}

struct Measure
{
    print::ResolvedFont font;
    double unitsPerMm = 1;
};

Measure measureFor(print::TextSettings settings, print::TextSettings inherited)
{
    const print::DeviceCaps caps = print::emfPageCaps();
    const double scaleX = static_cast<double>(caps.widthPixels) / caps.widthMm;
    const double scaleY = static_cast<double>(caps.heightPixels) / caps.heightMm;
    const double hx = number(field(1, settings, inherited), 1.45);
    const double hy = number(field(2, settings, inherited), 3.0);
    int weight = static_cast<int>(number(field(8, settings, inherited), 400));
    // A weight out of range is replaced, not clamped: 900 becomes 400, not 700.
    if (weight < 200 || weight > 700)
        weight = 400;
    const int entry = static_cast<int>(number(field(9, settings, inherited), 5));
    print::FontRequest r;
    r.height = -static_cast<std::int32_t>(hy * scaleY);
    // The cast cuts the fraction: at 8 pixels per mm a width of 1.45 mm gives 11.6, so 11.
    r.width = static_cast<std::int32_t>(hx * scaleX);
    r.weight = weight;
    r.italic = number(field(5, settings, inherited), 0) != 0;
    r.charSet = 238;
    // Entries count from 1: entry 1 is "Courier New CE", while 0 or 6 falls to the last, "Arial
    // CE", as the fallback 5 does.
    r.faceName = kFonts[static_cast<std::size_t>(entry >= 1 && entry <= 5 ? entry - 1 : 4)];
    return {print::FontMetrics::shared().resolve(r), scaleX};
}

} // namespace

float drawnWidthMm(std::string_view utf8Text,
                   print::TextSettings settings,
                   print::TextSettings inherited)
{
    Measure m = measureFor(settings, inherited);
    const std::string shown = platform::cp1250ToUtf8(print::commandTextLine(utf8Text));
    return static_cast<float>(
        print::FontMetrics::shared().textWidth(m.font, print::utf8ToUtf16(shown)) / m.unitsPerMm);
}

std::string fitToWidth(std::string_view utf8Text,
                       float maxMm,
                       print::TextSettings settings,
                       print::TextSettings inherited)
{
    Measure m = measureFor(settings, inherited);
    print::FontMetrics &metrics = print::FontMetrics::shared();
    // One byte a character in code page 1250, one UTF-16 unit each.
    const std::string cp = print::commandTextLine(utf8Text);
    const std::string shown = platform::cp1250ToUtf8(cp);
    // Rounded down, so a fraction of a unit over the limit does not pass as fitting.
    const auto max =
        static_cast<std::int32_t>(std::floor(static_cast<double>(maxMm) * m.unitsPerMm));
    if (metrics.textWidth(m.font, print::utf8ToUtf16(shown)) <= max)
        return shown;
    static const std::string ellipsis = "\xE2\x80\xA6";
    const std::int32_t room =
        std::max<std::int32_t>(0, max - metrics.textWidth(m.font, print::utf8ToUtf16(ellipsis)));
    std::size_t keep = metrics.fitCount(m.font, print::utf8ToUtf16(shown), room);
    // Keeps cp[keep - 1] below within the string.
    keep = std::min(keep, cp.size());
    // Drops spaces before the cut, so "Stal S" cut after five characters gives "Stal…".
    while (keep > 0 && cp[keep - 1] == ' ')
        --keep;
    // Cut in cp, not in shown, where a letter such as "ł" takes two bytes and could be split.
    return platform::cp1250ToUtf8(cp.substr(0, keep)) + ellipsis;
}

} // namespace lm::report
