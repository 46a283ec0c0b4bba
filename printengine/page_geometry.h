#pragma once

// What the renderer's parts share of one run: the page's geometry in device units, the scales
// from millimetres, and where the drawing stands (the reference point, the recorded current
// position, the last item placed). The commands, the drawing state and the pagination all read
// and move them.

#include "printengine/device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lm::print {

/// Device units no position or length of a page comes near: values beyond are held here, so a
/// sum of two held values still fits an int.
constexpr int kHeldUnits = 1000000000;

/// trunc(v): toward zero, as every position in mm becomes whole device units. Values beyond
/// what a page could hold are held at a billion units instead of overflowing.
inline int truncToInt(float v)
{
    if (!std::isfinite(v))
        return 0;
    if (v > 1e9f)
        return kHeldUnits;
    if (v < -1e9f)
        return -kHeldUnits;
    return static_cast<int>(v);
}

/// `v` held within the billion units of truncToInt.
inline int holdUnits(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, -kHeldUnits, kHeldUnits));
}

/// `v` as a record's 32-bit coordinate field holds it: a value beyond is held at the field's
/// end rather than wrapped.
inline std::int32_t clampToInt32(double v)
{
    return static_cast<std::int32_t>(
        std::clamp(v,
                   static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

/// a + b held within the billion units of truncToInt: a position that only ever moves on from
/// the last one (relative texts, wrapped lines) cannot overflow however long it runs.
inline int addUnits(int a, int b)
{
    return holdUnits(static_cast<long long>(a) + b);
}

/// a - b, held as addUnits holds a sum.
inline int subtractUnits(int a, int b)
{
    return holdUnits(static_cast<long long>(a) - b);
}

/// a moved by `offset` rounded half away from zero, held as addUnits holds a sum: the current
/// position after a text, however many texts have moved it on. A non-finite offset leaves a.
inline int addRoundedUnits(int a, double offset)
{
    if (!std::isfinite(offset))
        return a;
    const double moved = a + std::round(std::clamp(offset, -4.0 * kHeldUnits, 4.0 * kHeldUnits));
    return holdUnits(static_cast<long long>(moved));
}

struct PageGeometry
{
    float scaleX = 1; ///< device units per mm
    float scaleY = 1;
    int initial_x = 0; ///< left margin
    int rightMargin = 0;
    int initial_y = 0; ///< top margin, kept free at the bottom too
    int line_width = 0;
    int line_height = 0; ///< of the font last applied
    int max_y = 0;       ///< usable page height below initial_y, less the starting line height

    /// trunc(x × scale x): a length along x in whole device units.
    int unitsX(float x) const { return truncToInt(x * scaleX); }

    /// trunc(y × scale y).
    int unitsY(float y) const { return truncToInt(y * scaleY); }
};

/// Where the drawing stands, in device units.
struct DrawingPosition
{
    Point ref;           ///< the previous reference point
    Point ixy;           ///< the current drawing position as last recorded
    int iy_old = 0;      ///< device y of the last item placed
    int max_x = 0;       ///< the largest device x drawn
    int lastPlacedY = 0; ///< device y of the last item or text line placed, blocks included
};

} // namespace lm::print
