/*
 * Turns the section's extents and a picture's size into window coordinates, setting the governing
 * direction by fixed margins and deriving the other from the picture's proportions.
 */
#include "app/design/drawing_window.h"

namespace lm::design {

std::optional<DrawingWindow>
FitDrawingWindow(const DesignData &d, std::int16_t width, std::int16_t height)
{
    const float dY = d.ExtentMaxY - d.ExtentMinY;
    const float dZ = d.ExtentMaxZ - d.ExtentMinZ;
    // Written as !(x > 0) so that a NaN extent is turned away too; the divisions below then have
    // no zero divisor.
    if (!(dY > 0) || !(dZ > 0) || width <= 0 || height <= 0)
        return std::nullopt;

    // The margins and the enlargement are double constants applied to single values; each
    // result is kept in single precision.
    const double w = width;
    const double h = height;
    const double minY = d.ExtentMinY, maxY = d.ExtentMaxY;
    const double minZ = d.ExtentMinZ, maxZ = d.ExtentMaxZ;
    const double extentY = dY, extentZ = dZ;
    DrawingWindow out;
    out.verticalExtent = dZ;
    if (extentZ / h >= extentY / w) {
        out.bottom = static_cast<float>(minZ - 0.15 * extentZ);
        out.top = static_cast<float>(maxZ + 0.15 * extentZ);
        // With Y from -50 to 50, extentZ 200 and a 100 by 100 picture, ww is 260, left -130 and
        // right 130. The Z side also spans 200 + 2 * 30 = 260, so both directions share one scale.
        const double ww = 1.3 * w * extentZ / h;
        out.left = static_cast<float>(ww * minY / extentY);
        out.right = static_cast<float>(ww * maxY / extentY);
    } else {
        out.left = static_cast<float>(minY - 0.15 * extentY);
        out.right = static_cast<float>(maxY + 0.15 * extentY);
        const double hw = 1.3 * h * extentY / w;
        out.bottom = static_cast<float>(hw * minZ / extentZ);
        out.top = static_cast<float>(hw * maxZ / extentZ);
    }
    return out;
}

} // namespace lm::design
