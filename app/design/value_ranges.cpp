/*
 * Decides whether a float lies in a ValueRange and words the refusal when it does not, with test
 * and message following the same open or closed low end.
 */
#include "app/design/value_ranges.h"

#include "app/design/number_format.h"

#include <cmath>

namespace lm::design {

bool inValueRange(float v, const ValueRange &range)
{
    if (!std::isfinite(v) || v > range.high)
        return false;
    // With kBucklingFactorRange 0 fails and 20 passes; with kForceRange -100000 itself passes.
    return range.lowOpen ? v > range.low : v >= range.low;
}

std::string outOfValueRangeText(std::string_view what, const ValueRange &range)
{
    // A range with an empty unit, such as mu's, gets no blank before the full stop.
    const std::string unit = range.unit[0] ? std::string(" ") + range.unit : std::string();
    const std::string low = formatGeneral(range.low);
    const std::string high = formatGeneral(range.high);
    if (range.lowOpen)
        return std::string(what) + " musi być liczbą większą od " + low + " i nie większą od "
               + high + unit + ".";
    return std::string(what) + " musi być liczbą od " + low + " do " + high + unit + ".";
}

std::optional<float>
checkValueRange(float v, const ValueRange &range, std::string_view what, MessageBoxes &boxes)
{
    if (inValueRange(v, range))
        return v;
    boxes.show("UWAGA!", outOfValueRangeText(what, range), MessageIcon::Critical);
    return std::nullopt;
}

} // namespace lm::design
