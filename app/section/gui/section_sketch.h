#pragma once

#include "app/design/design_data.h"
#include "platform/result.h"

#include <QImage>

#include <string>

namespace lm::section {

/// Side of the section window's picture `Picture1`: 2500 twips at 96 dpi.
constexpr int kSketchSize = 167;

/// Draws the section into a white picture width x height: the scale bar, the centroidal axes
/// (with the principal axes of Z+), the walls (the pair's second profile mirrored) and the shear
/// centre "SSP". Widens (or, for a pair, replaces) `SectionExtent` to take in the shear centre,
/// as the drawing is fitted to it. Call after the gross section has been computed.
QImage DrawSectionSketch(design::DesignData &dd, int width = kSketchSize, int height = kSketchSize);

/// The section window's OK without a window: writes `Opis.lmx` and `Geom.lmx` and saves the
/// drawing as `LMrysrob.bmp` in `programFolder`. Fails with the reason of the first file that
/// could not be written; the others are written all the same.
platform::Status ConfirmSection(const design::DesignData &dd,
                                const QImage &sketch,
                                const std::string &programFolder);

/// The section window's message for an OK whose files could not all be written: the file that
/// failed first, with its path and why.
std::string unsavedSectionText(const platform::Status &saved);

} // namespace lm::section
