#pragma once

#include "platform/result.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QSizeF>

#include <string>

namespace lm::design {

/// The one way a picture of the program becomes a file: an uncompressed 24-bit BMP with a
/// 40-byte info header, the form the print engine reads, written whole. Fails, with the reason,
/// when the file could not be written.
platform::Status SavePictureBmp(const QImage &image, const std::string &path);

/// `picture` centred on a white picture of `size`, as a picture box shows it; an empty picture
/// gives the white box alone.
QImage PictureOnWhite(const QPixmap &picture, QSize size);

/// The boxes, in mm, the report prints the run's two sketches in.
inline constexpr QSizeF kProfileSketchBoxMm{35.0, 50.0}; // LMrob2.bmp
inline constexpr QSizeF kSupportSketchBoxMm{5.6, 6.9};   // LMrysro3.bmp

/// `image` centred on white, widened or heightened to the proportions of `boxMm`, so that the
/// engine, which stretches a picture into its box, draws it undistorted. The picture itself is
/// not scaled.
QImage PictureForBox(const QImage &image, QSizeF boxMm);

} // namespace lm::design
