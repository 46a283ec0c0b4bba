#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <string>

namespace lm::design {

/// The one way a picture of the program becomes a file: an uncompressed 24-bit BMP with a
/// 40-byte info header, the form the print engine reads, written whole. False when the file could
/// not be written.
bool SavePictureBmp(const QImage &image, const std::string &path);

/// `picture` centred on a white picture of `size`, as a picture box shows it; an empty picture
/// gives the white box alone.
QImage PictureOnWhite(const QPixmap &picture, QSize size);

} // namespace lm::design
