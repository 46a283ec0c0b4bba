#pragma once

#include "app/design/design_data.h"

#include <QImage>

#include <string>
#include <vector>

namespace lm::section {

/// Side of the section window's picture `Picture1`: 2500 twips at 96 dpi.
constexpr int kSketchSize = 167;

/// Draws the section into a white picture width x height: the scale bar, the centroidal axes
/// (with the principal axes of Z+), the walls (the pair's second profile mirrored) and the shear
/// centre "SSP". Widens (or, for a pair, replaces) `SectionExtent` to take in the shear centre,
/// as the drawing is fitted to it. Call after the gross section has been computed.
QImage DrawSectionSketch(design::DesignData &dd, int width = kSketchSize, int height = kSketchSize);

/// A file the section window's OK could not write.
struct UnsavedSectionFile
{
    std::string path;
    std::string cause; ///< why, without the sentence or the path
    bool sketch;       ///< LMrysrob.bmp, else a description file (Opis.lmx, Geom.lmx)
};

/// The section window's OK without a window: writes `Opis.lmx` and `Geom.lmx` and saves the
/// drawing as `LMrysrob.bmp` in `programFolder`. Returns the files that could not be written, in
/// that order; the others are written all the same.
std::vector<UnsavedSectionFile> ConfirmSection(const design::DesignData &dd,
                                               const QImage &sketch,
                                               const std::string &programFolder);

/// The section window's message for an OK whose files could not all be written: each file that
/// failed, with its path and why, once.
std::string unsavedSectionText(const std::vector<UnsavedSectionFile> &unsaved);

} // namespace lm::section
