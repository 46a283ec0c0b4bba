/*
 * Lays pictures out on white without scaling them, and unpacks an image into a plain pixel array
 * that WriteBmp24 writes to the file.
 */
#include "app/design/gui/picture_file.h"

#include "app/design/bmp_file.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
#include <vector>

namespace lm::design {

platform::Status SavePictureBmp(const QImage &image, const std::string &path)
{
    // After this conversion a pixel is one 32-bit value, which the cast of the scan line to QRgb
    // relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgb.width())
                                      * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // The mask drops the alpha byte and leaves 0xRRGGBB; rows are stored top first, without
        // padding.
        for (int x = 0; x < rgb.width(); ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb.width())
                   + static_cast<std::size_t>(x)] = line[x] & 0xFFFFFFu;
    }
    return WriteBmp24(path, rgb.width(), rgb.height(), pixels);
}

QImage PictureOnWhite(const QPixmap &picture, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&image);
        // A picture larger than the box gets negative offsets, so it stays centred and its edges
        // are cut off.
        painter.drawPixmap(
            (size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    }
    return image;
}

QImage PictureForBox(const QImage &image, QSizeF boxMm)
{
    if (image.isNull() || boxMm.width() <= 0 || boxMm.height() <= 0)
        return image;
    const double box = boxMm.width() / boxMm.height();
    QSize size = image.size();
    // A 100 by 100 image for a 35 by 50 box: 1 > 0.7, so the height grows to lround(100 / 0.7) =
    // 143 and the image starts at row 21. One side only ever grows, so nothing is cropped.
    if (static_cast<double>(size.width()) / size.height() > box)
        size.setHeight(static_cast<int>(std::lround(size.width() / box)));
    else
        size.setWidth(static_cast<int>(std::lround(size.height() * box)));
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(
        (size.width() - image.width()) / 2, (size.height() - image.height()) / 2, image);
    return out;
}

} // namespace lm::design
