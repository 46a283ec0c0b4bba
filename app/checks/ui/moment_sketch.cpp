#include "moment_sketch.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace lm::checks {

namespace {

// The diagram's span runs from 4 % to 94 % of the picture's width.
constexpr double kLeft = 0.04;
constexpr double kRight = 0.94;

} // namespace

MomentSketch
layOutMomentSketch(int type, int loadCharacter, float m1, float m2, float ms, double W, double H)
{
    // A drawing: double precision throughout, the moments widened once.
    const double M1 = m1, M2 = m2, Ms = ms;
    MomentSketch s;
    if (type != 1 && type != 2)
        return s;
    s.drawn = true;
    double divisor = 0;
    double raise = 0; // the moment that sets the baseline below the top edge
    if (type == 1) {
        const double Me = std::fabs(M2) >= std::fabs(M1) ? M2 : M1;
        divisor = std::fabs(Ms) + std::fabs(Me);
        raise = std::fabs(Me > 0 ? Me : Ms);
    } else {
        divisor = std::fabs(Ms);
        raise = std::max(Ms, 0.0);
    }
    const double xl = kLeft * W, xr = kRight * W;
    if (divisor == 0) {
        // No moment anywhere: the axis alone, where the diagram's baseline would sit mid-way.
        s.axisOnly = true;
        s.y0 = static_cast<int>(std::floor(0.4 * H));
        s.baseFrom = {xl, double(s.y0)};
        s.baseTo = {xr, double(s.y0)};
        return s;
    }
    s.f = 0.7 * H / divisor;
    s.y0 = static_cast<int>(std::floor(0.05 * H + s.f * raise));
    const double y0 = s.y0, f = s.f;
    s.baseFrom = {xl, y0};
    s.baseTo = {xr, y0};
    s.leftTop = {xl, y0 - f * M1};
    s.rightTop = {xr, y0 - f * M2};
    if (loadCharacter == 1) {
        const double yq = type == 1 ? y0 - 0.7 * f * Ms : y0 - f * (M1 + 0.6 * (Ms - M1));
        s.diagram = {s.leftTop,
                     {0.245 * W, yq},
                     {0.45 * W, y0 - f * Ms},
                     {0.53 * W, y0 - f * Ms},
                     {0.735 * W, yq},
                     s.rightTop};
    } else if (loadCharacter == 2) {
        s.diagram = {s.leftTop, {0.49 * W, y0 - f * Ms}, s.rightTop};
    }
    return s;
}

void DrawMomentSketch(QImage &picture, int type, int loadCharacter, float M1, float M2, float Ms)
{
    const MomentSketch s =
        layOutMomentSketch(type, loadCharacter, M1, M2, Ms, picture.width(), picture.height());
    if (!s.drawn)
        return;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(2, 0, 0);
    p.setPen(QPen(ink, 2));
    p.drawLine(QPointF(s.baseFrom.x, s.baseFrom.y), QPointF(s.baseTo.x, s.baseTo.y));
    if (s.axisOnly)
        return;
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(s.baseFrom.x, s.baseFrom.y), QPointF(s.leftTop.x, s.leftTop.y));
    for (std::size_t i = 1; i < s.diagram.size(); ++i)
        p.drawLine(QPointF(s.diagram[i - 1].x, s.diagram[i - 1].y),
                   QPointF(s.diagram[i].x, s.diagram[i].y));
    p.drawLine(QPointF(s.rightTop.x, s.rightTop.y), QPointF(s.baseTo.x, s.baseTo.y));
}

QImage momentSketchBackground(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(26, 60, 140), 1));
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
