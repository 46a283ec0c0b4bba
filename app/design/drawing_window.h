#pragma once

#include "app/design/design_data.h"

#include <cstdint>
#include <optional>

namespace lm::design {

/// User coordinates of a picture that shows the section (mm).
struct DrawingWindow
{
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    float verticalExtent = 0; ///< height of the section's mid-line bounding box
};

/// Fits the bounding box of the section's mid-line (`ExtentMinY` .. `ExtentMaxZ`) into a picture
/// `width` by `height` (the picture's own units): the governing direction gets a margin of 15 %
/// of the extent on each side; the other keeps the picture's proportions, enlarged by 1.3 and
/// spread about the origin in proportion to the extent's ends. Nothing when the box or the
/// picture has no width or height.
std::optional<DrawingWindow>
FitDrawingWindow(const DesignData &d, std::int16_t width, std::int16_t height);

} // namespace lm::design
