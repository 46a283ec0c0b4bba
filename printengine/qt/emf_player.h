#pragma once

#include "platform/result.h"

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <string_view>

class QPainter;

namespace lm::print {

/// Plays an Enhanced Metafile of the records this program writes (pens, brushes, fonts, text with
/// per-character advances, polylines, ellipses, rectangles, stretched DIBs) onto `painter`, in the
/// metafile's device units: the painter's transform decides where they land. Records of other
/// kinds are passed over; a damaged record is skipped, nothing is read outside the bytes.
/// Fails only when the bytes are not a metafile.
platform::Status playEmf(QPainter &painter, std::string_view emfBytes);

/// The picture frame of a metafile in its device units (the header's frame, or its bounds when
/// the frame is empty); an empty rectangle when the bytes are not a metafile.
QRectF emfFrameInDeviceUnits(std::string_view emfBytes);

/// The metafile drawn on white at `pixelsPerMm` of its reference device's paper: a page of
/// 210 mm at 4 pixels per mm is 840 pixels wide.
platform::Result<QImage> renderEmfToImage(std::string_view emfBytes, double pixelsPerMm);

/// Where renderEmfToImage at `pixelsPerMm` draws a point of the metafile's device units: the
/// picture's pixels from its top-left corner. The identity when the bytes are not a metafile or
/// name no reference device.
QTransform emfToImageTransform(std::string_view emfBytes, double pixelsPerMm);

} // namespace lm::print
