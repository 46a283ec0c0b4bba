/*
 * Draws a scheme's moment diagram and the white, dimensioned background it sits on. The caller
 * makes the background first and passes it to DrawMomentSketch, which paints over it the point
 * lists that momentSketch computes for the picture's size.
 */
#include "moment_sketch.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <vector>

namespace lm::checks {

namespace {

// The diagram's span runs from 4 % to 94 % of the picture's width.
constexpr double kLeft = 0.04;
// Shared by the dimension line and the fallback axis, which keeps their ends in line.
constexpr double kRight = 0.94;

void drawPolyline(QPainter &p, const std::vector<SketchPoint> &points)
{
    // Starting at 1 means that an empty list or a single point draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        p.drawLine(QPointF(points[i - 1].x, points[i - 1].y), QPointF(points[i].x, points[i].y));
}

} // namespace

void DrawMomentSketch(QImage &picture, const design::DesignData &d, int s, const QFont &font)
{
    const double W = picture.width(), H = picture.height();
    const MomentSketch m = momentSketch(d, s, static_cast<float>(W), static_cast<float>(H));
    QPainter p(&picture);
    const QColor ink(2, 0, 0);
    p.setPen(QPen(ink, 2));
    // A scheme number out of range counts as type 0, which gets no fallback axis.
    const int type = s >= 1 && s <= design::kMaxSchemes ? d.MomentYDiagram[s][1] : 0;
    if (m.baseline.empty() && (type == 1 || type == 2)) {
        const double y = std::floor(0.4 * H);
        p.drawLine(QPointF(kLeft * W, y), QPointF(kRight * W, y));
    }
    drawPolyline(p, m.baseline);
    p.setPen(QPen(ink, 1));
    drawPolyline(p, m.leftEnd);
    drawPolyline(p, m.diagram);
    drawPolyline(p, m.rightEnd);
    if (!m.lengthText.empty()) {
        p.setPen(Qt::black);
        p.setFont(font);
        // The point is the text's top left corner; the box is picture-sized so that it does not
        // clip the text.
        const QRectF box(m.lengthTextAt.x, m.lengthTextAt.y, W, H);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(m.lengthText));
    }
}

QImage momentSketchBackground(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(26, 60, 140), 1));
    // For 180 by 105 pixels the line runs at y = 98 from x = 7 to x = 169.
    const int y = static_cast<int>(0.94 * height);
    const int xl = static_cast<int>(kLeft * width), xr = static_cast<int>(kRight * width);
    p.drawLine(xl, y, xr, y);
    p.drawLine(xl, y - 5, xl, y + 3);
    p.drawLine(xr, y - 5, xr, y + 3);
    // open arrowheads at both ends of the dimension line
    p.drawLine(xl, y, xl + 6, y - 3);
    p.drawLine(xl, y, xl + 6, y + 3);
    p.drawLine(xr, y, xr - 6, y - 3);
    p.drawLine(xr, y, xr - 6, y + 3);
    return image;
}

} // namespace lm::checks
